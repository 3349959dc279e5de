// One engine frame of a busy scene: 2,000 objects with a behaviour each and 200
// routines waiting on timers. Budget: well under 0.3 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/time/Clock.hpp"

using namespace platform;

namespace {

constexpr int kObjects = 2000;
constexpr int kRoutines = 200;

struct Drifter : Behaviour {
  float speed = 0.01f;
  int ticks = 0;
  void update() override {
    Vec3 p = object().local_position();
    p.x += speed;
    if (p.x > 6 || p.x < -6) speed = -speed;
    object().set_local_position(p);
  }
  // Waits on the clock; a few wake up every frame.
  Routine pulse(double period) {
    for (;;) {
      co_await wait(period);
      ++ticks;
    }
  }
};

void build(Engine& engine, bool with_sprites) {
  engine.log().set_echo(false);
  install_engine_services(engine);
  Scene& scene = engine.scene();
  scene.begin_batch();
  std::vector<Drifter*> drifters;
  for (int i = 0; i < kObjects; ++i) {
    GameObject& o = scene.create("Drifter" + std::to_string(i));
    o.set_local_position({static_cast<float>(i % 100) * 0.1f - 5, static_cast<float>(i / 100) * 0.4f - 4, 0});
    if (with_sprites) {
      auto& sprite = o.add<Sprite>();
      sprite.size = {0.5f, 0.5f};
      sprite.order = i % 7;
    }
    drifters.push_back(&o.add<Drifter>());
  }
  scene.end_batch();
  for (int i = 0; i < kRoutines; ++i) {
    Drifter& d = *drifters.at(static_cast<size_t>(i) * (kObjects / kRoutines));
    d.start_routine(d.pulse(0.25 + 0.01 * i));
  }
  engine.step(Clock::kFixedStep);  // starts run before the measured frames
}

void BM_FrameStep(benchmark::State& state) {
  Engine engine;
  build(engine, false);
  for (auto _ : state) engine.step(Clock::kFixedStep);
  state.counters["objects"] = kObjects;
  state.counters["routines"] = static_cast<double>(engine.scheduler().routine_count());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// The same scene drawn headless: sprites registered with the render service too.
void BM_FrameStepWithSprites(benchmark::State& state) {
  Engine engine;
  build(engine, true);
  for (auto _ : state) engine.step(Clock::kFixedStep);
}
BENCHMARK(BM_FrameStepWithSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
