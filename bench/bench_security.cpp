// The security check headless: its scene loaded from file, one frame while the
// passengers walk and the bags ride, and a whole scripted playthrough.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "shell/game_state/GameManager.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/security/SecurityPlay.hpp"
#include "support/Scenes.hpp"

namespace {

const int kSecurityScene = test_support::scene_index(station("SecurtyCheck").scene);

std::filesystem::path prefs_dir() {
  return std::filesystem::temp_directory_path() / ("metro-bench-security-" + std::to_string(::getpid()));
}

std::unique_ptr<platform::Application> make_app() {
  GameManager::reset_for_tests();
  platform::AppOptions o;
  o.prefs_dir = prefs_dir();
  o.first_scene = kSecurityScene;
  o.echo_log = false;
  o.setting_overrides["parental_gate"] = "false";
  o.install_game = install_game;
  return std::make_unique<platform::Application>(std::move(o));
}

void BM_SecuritySceneLoad(benchmark::State& state) {
  auto app = make_app();
  for (auto _ : state) app->engine().load_scene_now(kSecurityScene);
}
BENCHMARK(BM_SecuritySceneLoad)->Unit(benchmark::kMillisecond);

// Frames of the busiest stretches: Arg 0 the first passenger walking in (train and
// doors done), Arg 1 the first bag riding to the scanner.
void BM_SecurityFrame(benchmark::State& state) {
  auto app = make_app();
  platform::HeadlessDriver driver(app->engine());
  PlayContext play{driver};
  security_play::decorate(play, 0, 0);
  if (state.range(0) == 1)
    for (int i = 0; i < 3; ++i) security_play::scan_passenger(play);
  driver.seconds(state.range(0) == 0 ? 3.5 : 0.2);
  for (auto _ : state) app->engine().step(platform::Clock::kFixedStep);
}
BENCHMARK(BM_SecurityFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SecurityPlaythrough(benchmark::State& state) {
  for (auto _ : state) {
    auto app = make_app();
    platform::HeadlessDriver driver(app->engine());
    PlayContext play{driver};
    bool done = play_security_station(play);
    benchmark::DoNotOptimize(done);
  }
  std::filesystem::remove_all(prefs_dir());
}
BENCHMARK(BM_SecurityPlaythrough)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
