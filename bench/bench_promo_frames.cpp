// Frame times of the menu while the misbehaving promotion server does its worst: a
// decompression-bomb icon, icons at addresses that change every fetch, control
// characters in values, a capital scheme. Each case runs the game from the loading
// scene until its icons have come (or been refused), then 5 s more, and prints the
// longest frame step and the 99th percentile (wall clock of Engine::step).
// Run: build/bench_promo_frames
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "../tests/support/PromoServer.hpp"
#include "game/GameRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/time/Clock.hpp"
#include "game/RunState.hpp"

namespace {

struct Case {
  const char* name;
  std::string document;
  std::string icons;  // a configuration left by an earlier run, or empty
};

void run(const Case& c) {
  reset_run_state();
  platform::AppOptions o;
  o.prefs_dir = std::filesystem::temp_directory_path() / ("metro-bench-promo-" + std::to_string(::getpid()));
  std::filesystem::remove_all(o.prefs_dir);
  if (!c.icons.empty()) {
    platform::Log log;
    log.set_echo(false);
    std::filesystem::create_directories(o.prefs_dir);
    platform::PreferenceStore store(o.prefs_dir / "preferences.store", log);
    store.set_string("CanshowCustomPopup", "YES");
    for (int n = 1; n <= 7; ++n) {
      store.set_string("Game" + std::to_string(n) + "Url", "https://games.example/app?id=" + std::to_string(n));
      store.set_string("Image" + std::to_string(n) + "Url", c.icons + std::to_string(n) + ".png");
    }
  }
  o.echo_log = false;
  o.setting_overrides["main_plist_url"] = c.document;
  o.setting_overrides["parental_gate"] = "false";
  o.install_game = install_game;
  platform::Application app(std::move(o));
  platform::Engine& e = app.engine();
  std::vector<double> steps;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(12);
  while (std::chrono::steady_clock::now() < until) {
    auto t0 = std::chrono::steady_clock::now();
    e.step(platform::Clock::kFixedStep);
    steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (std::getenv("BENCH_DEBUG") && steps.back() > 20) {
      std::printf("  slow frame %zu: %.1f ms; last lines:", steps.size(), steps.back());
      const auto& lines = e.log().lines();
      for (size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i)
        std::printf(" | %s", lines[i].text.c_str());
      std::printf("\n");
    }
    // The menu again now and then, so the icons are fetched with what the store holds.
    if (steps.size() % 240 == 0 && !e.load_pending()) e.load_scene(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-22s frames %5zu  longest %6.2f ms  99th %5.2f ms  median %5.3f ms\n", c.name, steps.size(),
              sorted.back(), sorted[sorted.size() * 99 / 100], sorted[sorted.size() / 2]);
  std::filesystem::remove_all(app.engine().preferences().path().parent_path());
}

}  // namespace

int main() {
  test_support::PromoServer server;
  const Case cases[] = {
      {"a decompression bomb", server.url("/404"), server.url("/icons/bomb")},
      {"a rotating server", server.url("/rotating.plist"), ""},
      {"control characters", server.url("/control.plist"), ""},
      {"a capital scheme", server.url("/capital.plist"), ""},
      {"good icons", server.url("/promo.plist"), ""},
  };
  for (const Case& c : cases) run(c);
  return 0;
}
