// The train cab headless: its scene loaded from file, one frame of the busiest
// stretches, and a whole scripted drive.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/sdl/OffscreenTarget.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/train/TrainPlay.hpp"
#include "support/Scenes.hpp"

namespace {

const int kTrainScene = test_support::scene_index(station("SimulationTrain").scene);

std::filesystem::path prefs_dir() {
  return std::filesystem::temp_directory_path() / ("metro-bench-train-" + std::to_string(::getpid()));
}

std::unique_ptr<platform::Application> make_app() {
  GameManager::reset_for_tests();
  platform::AppOptions o;
  o.prefs_dir = prefs_dir();
  o.first_scene = kTrainScene;
  o.echo_log = false;
  o.setting_overrides["parental_gate"] = "false";
  o.install_game = install_game;
  return std::make_unique<platform::Application>(std::move(o));
}

void BM_TrainSceneLoad(benchmark::State& state) {
  auto app = make_app();
  for (auto _ : state) app->engine().load_scene_now(kTrainScene);
}
BENCHMARK(BM_TrainSceneLoad)->Unit(benchmark::kMillisecond);

// Arg 0: the strip panel open with a strip being dragged across a zone; Arg 1: the
// departure, with the needles, the tunnel, both end controls sliding and the bursts.
void BM_TrainFrame(benchmark::State& state) {
  auto app = make_app();
  platform::HeadlessDriver driver(app->engine());
  PlayContext play{driver};
  using namespace train_play;
  bool ready = open(play) && set_route(play) && work_lever(play) && close_lever(play) && open_strips(play);
  if (state.range(0) == 0) {
    driver.press(driver.point_of("Button3"));
    driver.move({2.5f, -0.21f});
  } else {
    for (const char* strip : {"Button1", "Button2", "Button3", "Button4"}) ready = ready && slide_strip(play, strip, 3);
    ready = ready && close_strips(play);
    driver.tap_object("BtnOf");
    driver.seconds(0.5);
    driver.tap_object("handle");
    driver.seconds(3.8);
  }
  auto& input = app->engine().system<platform::InputSystem>();
  if (!ready) state.SkipWithError("the cab did not reach the stretch");
  for (auto _ : state) {
    // Across the edge of the green zone and back, a frame each way.
    if (state.range(0) == 0) input.pointer_move(0, {state.iterations() % 2 ? 2.0f : 2.5f, -0.21f});
    app->engine().step(platform::Clock::kFixedStep);
  }
}
BENCHMARK(BM_TrainFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The departure frame drawn too, by the software renderer at 1200 x 800 (every
// picture already rasterised at its size).
void BM_TrainFrameDrawn(benchmark::State& state) {
  auto app = make_app();
  platform::Engine& e = app->engine();
  platform::HeadlessDriver driver(e);
  PlayContext play{driver};
  using namespace train_play;
  bool ready = open(play) && set_route(play) && work_lever(play) && close_lever(play) && open_strips(play);
  for (const char* strip : {"Button1", "Button2", "Button3", "Button4"}) ready = ready && slide_strip(play, strip, 3);
  ready = ready && close_strips(play);
  driver.tap_object("BtnOf");
  driver.seconds(0.5);
  driver.tap_object("handle");
  driver.seconds(3.8);
  platform::OffscreenTarget target(1200, 800, e.log());
  if (!ready || !target.ok()) state.SkipWithError("the cab did not reach the departure");
  for (int i = 0; i < 3; ++i) target.draw(platform::build_draw_list(e));
  for (auto _ : state) {
    e.step(platform::Clock::kFixedStep);
    target.draw(platform::build_draw_list(e));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TrainFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_TrainPlaythrough(benchmark::State& state) {
  for (auto _ : state) {
    auto app = make_app();
    platform::HeadlessDriver driver(app->engine());
    PlayContext play{driver};
    bool done = play_train_station(play);
    benchmark::DoNotOptimize(done);
  }
  std::filesystem::remove_all(prefs_dir());
}
BENCHMARK(BM_TrainPlaythrough)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
