// The cafe headless: its scene loaded from file, one frame of its busiest stretches,
// and a whole won play.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/cafe/CafePlay.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

namespace {

const int kCafeScene = test_support::scene_index(station("cafe").scene);

std::filesystem::path prefs_dir() {
  return std::filesystem::temp_directory_path() / ("metro-bench-cafe-" + std::to_string(::getpid()));
}

std::unique_ptr<platform::Application> make_app() {
  GameManager::reset_for_tests();
  platform::AppOptions o;
  o.prefs_dir = prefs_dir();
  o.first_scene = kCafeScene;
  o.echo_log = false;
  o.setting_overrides["parental_gate"] = "false";
  o.install_game = install_game;
  return std::make_unique<platform::Application>(std::move(o));
}

void BM_CafeSceneLoad(benchmark::State& state) {
  auto app = make_app();
  for (auto _ : state) app->engine().load_scene_now(kCafeScene);
}
BENCHMARK(BM_CafeSceneLoad)->Unit(benchmark::kMillisecond);

// Frames of the busiest stretches: Arg 0 the first pair at the counter with the coffee
// brewing (steam, hit burst) and an item carried; Arg 1 the win, confetti flying and
// the last customer walking out.
void BM_CafeFrame(benchmark::State& state) {
  auto app = make_app();
  platform::HeadlessDriver driver(app->engine());
  PlayContext play{driver};
  if (state.range(0) == 0) {
    cafe_play::open(play);
    cafe_play::brew(play);
    driver.press(driver.point_of("Item1"));
    driver.move({0.0f, -0.5f});
  } else {
    cafe_play::win(play, false);
  }
  for (auto _ : state) app->engine().step(platform::Clock::kFixedStep);
}
BENCHMARK(BM_CafeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CafeWonPlay(benchmark::State& state) {
  for (auto _ : state) {
    auto app = make_app();
    platform::HeadlessDriver driver(app->engine());
    PlayContext play{driver};
    bool done = cafe_play::win(play, false);
    benchmark::DoNotOptimize(done);
  }
  std::filesystem::remove_all(prefs_dir());
}
BENCHMARK(BM_CafeWonPlay)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
