// The whole game headless, as a player meets it: the real scene files and settings, a
// fresh preference folder per test (or a given one, to play a "restart"), the parental
// gate off, a quiet log, a new run of the game state, and a driver for input.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/GameRegistry.hpp"
#include "game/RunState.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "shell/flow/SelectionScript.hpp"
#include "shell/game_state/GameManager.hpp"
#include "support/FreshPrefs.hpp"

namespace test_support {

struct GameApp {
  std::filesystem::path prefs;
  std::unique_ptr<platform::Application> app;
  std::unique_ptr<platform::HeadlessDriver> driver;

  // new_run: the process starts anew (game state and static fields back to their start).
  // settings: overrides of single settings ({"ads_backend", "demo"}).
  // adjust: last changes to the options (another asset folder, more to install).
  explicit GameApp(int first_scene = 0, std::filesystem::path prefs_dir = fresh_prefs_dir(), bool new_run = true,
                   const std::map<std::string, std::string>& settings = {},
                   const std::function<void(platform::AppOptions&)>& adjust = {})
      : prefs(std::move(prefs_dir)) {
    if (new_run) reset_run_state();
    platform::AppOptions o;
    o.prefs_dir = prefs;
    o.first_scene = first_scene;
    o.echo_log = false;
    o.setting_overrides["parental_gate"] = "false";
    for (const auto& [key, value] : settings) o.setting_overrides[key] = value;
    o.install_game = install_game;
    if (adjust) adjust(o);
    app = std::make_unique<platform::Application>(std::move(o));
    driver = std::make_unique<platform::HeadlessDriver>(app->engine());
  }

  platform::Engine& engine() { return app->engine(); }
  platform::HeadlessDriver& d() { return *driver; }
  platform::PreferenceStore& store() { return engine().preferences(); }
  int scene() const { return app->engine().current_scene(); }
  // The last lines of the log, for failure messages.
  std::string log_tail(size_t n = 30) {
    const auto& lines = engine().log().lines();
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
    return out;
  }
  bool run_until_scene(int index, double seconds = 10) {
    return driver->run_until([&] { return scene() == index && !engine().load_pending(); }, seconds);
  }
};

}  // namespace test_support
