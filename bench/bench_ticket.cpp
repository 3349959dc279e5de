// The ticket office headless: its scene loaded from file, and one frame of its busiest
// stretches.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/input/InputSystem.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/ticket/Set_Ticket_Info.hpp"
#include "stations/ticket/TicketPlay.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

using namespace ticket;

namespace {

// Times reloading the ticket scene and stepping it by one fixed frame, with no window. Both
// benchmarks get a fresh application from make_app, which resets the shared game state before
// building it. The frame benchmark then plays the station through a headless driver to the wanted
// stretch, outside the timed loop.
const int kTicketScene = test_support::scene_index(station("Ticketoffice").scene);

std::filesystem::path prefs_dir() {
  return std::filesystem::temp_directory_path() / ("metro-bench-ticket-" + std::to_string(::getpid()));
}

// The flags are set after the resets, so a reset cannot undo them, and before the application is
// built with the ticket office as its first scene.
std::unique_ptr<platform::Application> make_app() {
  GameManager::reset_for_tests();
  Set_Ticket_Info::reset_for_tests();
  GameManager::Instance().IsToken = true;
  GameManager::Instance().IsTicker = true;
  platform::AppOptions o;
  o.prefs_dir = prefs_dir();
  o.first_scene = kTicketScene;
  o.echo_log = false;
  o.setting_overrides["parental_gate"] = "false";
  o.install_game = install_game;
  return std::make_unique<platform::Application>(std::move(o));
}

void BM_TicketSceneLoad(benchmark::State& state) {
  auto app = make_app();
  for (auto _ : state) app->engine().load_scene_now(kTicketScene);
}
BENCHMARK(BM_TicketSceneLoad)->Unit(benchmark::kMillisecond);

// Arg 0: the form open, the keyboard up and hinting while a field is edited.
// Arg 1: the payment, a note held and moving over the counter.
void BM_TicketFrame(benchmark::State& state) {
  auto app = make_app();
  platform::HeadlessDriver driver(app->engine());
  PlayContext play{driver};
  ticket_play::wait_for_passport(play);
  ticket_play::open_form(play);
  // The payment comes after the form, so the three entries are typed first. The press has no
  // release here, which keeps the pointer down for the moves in the timed loop.
  if (state.range(0) == 1) {
    for (int f = 1; f <= 3; ++f) ticket_play::type_entry(play, f, ticket_play::card_line(play, f));
    ticket_play::wait_for_payment(play);
    driver.press(driver.point_of("Money2"));
  }
  float x = 0;
  for (auto _ : state) {
    if (state.range(0) == 1) {
      // Sweeps right by 0.01 a frame and jumps back to -2 once past 2, so the pointer position
      // changes on each step.
      x = x > 2 ? -2 : x + 0.01f;
      app->engine().system<platform::InputSystem>().pointer_move(0, {x, -1});
    }
    app->engine().step(platform::Clock::kFixedStep);
  }
  std::filesystem::remove_all(prefs_dir());
}
BENCHMARK(BM_TicketFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
