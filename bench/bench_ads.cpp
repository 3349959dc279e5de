// The ads headless: one menu frame with no networks, with the demo banner, and with a
// demo interstitial up (the game held under it); one whole autoplay with each backend.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRegistry.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "platform/ads/AdNetworks.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "promo/AdScheduler.hpp"
#include "shell/flow/SelectionScript.hpp"
#include "shell/game_state/GameManager.hpp"

namespace {

std::unique_ptr<platform::Application> make_app(const char* backend) {
  GameManager::reset_for_tests();
  SelectionScript::reset_for_tests();
  AdScheduler::reset_for_tests();
  platform::AppOptions o;
  o.prefs_dir = std::filesystem::temp_directory_path() / ("metro-bench-ads-" + std::to_string(::getpid()));
  std::filesystem::remove_all(o.prefs_dir);
  o.echo_log = false;
  o.setting_overrides["parental_gate"] = "false";
  o.setting_overrides["ads_backend"] = backend;
  o.install_game = install_game;
  return std::make_unique<platform::Application>(std::move(o));
}

// 0: none; 1: demo, banner only; 2: demo, an interstitial up.
void BM_MenuFrame(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto app = make_app(mode == 0 ? "none" : "demo");
  platform::HeadlessDriver d(app->engine());
  d.run_until([&] { return app->engine().current_scene() == 1; }, 10);
  d.seconds(1);
  // The menu's own first ad would come after its delay and stay: only the one below.
  app->engine().scene().remove(app->engine().scene().find("MenuAds"));
  d.frames(1);
  auto& ads = app->engine().system<platform::ads::AdNetworks>();
  if (mode == 2) {
    ads.placement().show_interstitial("MainMenuEnd");
    d.frames(1);
  }
  for (auto _ : state) d.frame();
  state.SetLabel(ads.game_held() ? "held under an ad" : mode == 1 ? "demo banner" : "none");
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Arg(2);

void BM_WholeAutoplay(benchmark::State& state) {
  const char* backend = state.range(0) ? "demo" : "none";
  for (auto _ : state) {
    auto app = make_app(backend);
    platform::HeadlessDriver d(app->engine());
    benchmark::DoNotOptimize(run_autoplay(*app, d));
  }
  state.SetLabel(backend);
}
BENCHMARK(BM_WholeAutoplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
