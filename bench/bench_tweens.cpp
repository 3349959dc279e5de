// Tween update cost per frame with 10,000 tweens running at once (budget: under 1 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"

using namespace platform;

namespace {

constexpr int kTweens = 10000;

// Objects each running one endless tween of a mix of kinds and curves.
std::unique_ptr<Engine> busy_engine() {
  auto engine = std::make_unique<Engine>();
  engine->log().set_echo(false);
  install_engine_services(*engine);
  for (int i = 0; i < kTweens; ++i) {
    GameObject& o = engine->scene().create("T" + std::to_string(i));
    // Cycles through the curves from value 0 up to Spring, so a curve listed after Spring would
    // not be picked.
    auto e = static_cast<tween::Ease>(i % (static_cast<int>(tween::Ease::Spring) + 1));
    tween::TweenRef ref;
    switch (i % 5) {
      case 0: ref = tween::move_x(o, 4.0f, 1.0f); break;
      case 1: ref = tween::scale(o, {2, 2, 1}, 0.7f); break;
      case 2: ref = tween::rotate(o, 360, 2.0f); break;
      case 3: ref = tween::jump(o, {1, 1, 0}, 1.0f, 2, 1.3f); break;
      default:
        // Only this kind needs something to fade, so one object in five, 2,000 in all, carries a
        // sprite.
        o.add<Sprite>();
        ref = tween::fade(o, 0.0f, 0.9f);
        break;
    }
    // The endless loop keeps the load constant however many iterations run. The delay spreads the
    // starts over seven steps from 0 to 0.06 s: tween 13 gives 13 % 7 = 6, so 0.06 s.
    ref.ease(e).loop(tween::Loop::PingPong).delay(static_cast<float>(i % 7) * 0.01f);
  }
  return engine;
}

void BM_TweenUpdate10k(benchmark::State& state) {
  auto engine = busy_engine();
  TweenSystem& tweens = engine->system<TweenSystem>();
  for (auto _ : state) {
    // step() is given a phase and no time, so the clock is moved by hand first. Calling the system
    // directly leaves the other phases of a frame out of the measurement.
    engine->clock().advance(Clock::kFixedStep);
    tweens.step(Phase::Tweens);
  }
  // Read after the loop, so the report shows whether the tweens were still there at the end.
  state.counters["tweens"] = static_cast<double>(tweens.count());
}
BENCHMARK(BM_TweenUpdate10k)->Unit(benchmark::kMicrosecond);

// The whole frame of the same scene, for scale.
void BM_EngineFrame10kTweens(benchmark::State& state) {
  auto engine = busy_engine();
  for (auto _ : state) engine->step(Clock::kFixedStep);
  state.counters["tweens"] = static_cast<double>(engine->system<TweenSystem>().count());
}
BENCHMARK(BM_EngineFrame10kTweens)->Unit(benchmark::kMicrosecond);

// Starting and finishing: 10,000 short tweens started in one frame, run to their end.
void BM_Start10kTweensAndRunOut(benchmark::State& state) {
  auto engine = std::make_unique<Engine>();
  engine->log().set_echo(false);
  install_engine_services(*engine);
  // The objects are made once and reused by each iteration, which keeps their creation out of the
  // timing.
  std::vector<GameObject*> objects;
  for (int i = 0; i < kTweens; ++i) objects.push_back(&engine->scene().create("T"));
  TweenSystem& tweens = engine->system<TweenSystem>();
  int done = 0;
  for (auto _ : state) {
    for (auto* o : objects) tween::move_x(*o, 1.0f, 0.05f).on_complete([&done] { ++done; });
    // Ends only when no tween is left in the system, so an endless one started here would hang the
    // benchmark.
    while (tweens.count() > 0) {
      engine->clock().advance(Clock::kFixedStep);
      tweens.step(Phase::Tweens);
    }
  }
  // The callbacks' count is used here so that the compiler cannot drop it.
  benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_Start10kTweensAndRunOut)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
