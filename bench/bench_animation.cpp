// Animator update cost per frame: 1,000 looping clips with tracks and events that
// call an operation through the registry.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/Registry.hpp"

using namespace platform;

namespace {

constexpr int kAnimators = 1000;

struct Counter : Behaviour {
  int hits = 0;
  void Hit(int n) { hits += n; }
};

// Lengths cycle through 0.8, 0.9, 1.0, 1.1 and 1.2 with i, so the animators do not all wrap on the
// same frame. Set the length before the tracks: later key times and the event times are derived
// from it.
AnimationClip walk_clip(int i) {
  AnimationClip c;
  c.length = 0.8f + static_cast<float>(i % 5) * 0.1f;
  c.loop = true;
  Track position;
  position.property = TrackProperty::LocalPosition;
  // The last key repeats the first, so position is continuous when the clip wraps; the scale track
  // below jumps from 1.5 back to 1.
  position.keys = {{0, {-5, 0, 0}, ""}, {c.length / 2, {5, 1, 0}, ""}, {c.length, {-5, 0, 0}, ""}};
  Track scale;
  scale.property = TrackProperty::Scale;
  scale.keys = {{0, {1, 1, 1}, ""}, {c.length, {1.5f, 1.5f, 1}, ""}};
  Track frame;
  frame.property = TrackProperty::Sprite;
  frame.keys = {{0, {}, "walk-1"}, {c.length / 3, {}, "walk-2"}, {2 * c.length / 3, {}, "walk-3"}};
  c.tracks = {position, scale, frame};
  for (int k = 0; k < 3; ++k) {
    AnimationEvent e;
    // Events fall at a quarter, half and three quarters of the clip: for i = 2 the length is 1.0,
    // giving 0.25, 0.5 and 0.75. None sits on the loop boundary.
    e.time = c.length * static_cast<float>(k + 1) / 4;
    e.op = "Hit";
    e.arg = 1;
    c.events.push_back(e);
  }
  return c;
}

std::unique_ptr<Engine> busy_engine() {
  auto engine = std::make_unique<Engine>();
  engine->log().set_echo(false);
  install_engine_services(*engine);
  // Clip events name their operation by text, so this name must match the one set in walk_clip.
  platform::Registry(engine->types()).behaviour<Counter>("Counter").op("Hit", &Counter::Hit);
  for (int i = 0; i < kAnimators; ++i) {
    GameObject& o = engine->scene().create("Walker" + std::to_string(i));
    o.add<Sprite>().atlas = "hero";
    o.add<Counter>();
    o.add<Animator>().set_clip(walk_clip(i));
  }
  return engine;
}

int total_hits(Engine& engine) {
  int n = 0;
  for (auto* c : engine.scene().live_components<Counter>()) n += c->hits;
  return n;
}

void BM_AnimatorUpdate1k(benchmark::State& state) {
  auto engine = busy_engine();
  AnimationSystem& animation = engine->system<AnimationSystem>();
  for (auto _ : state) {
    // step takes a phase but no duration, so the clock is moved first to give the clips time to
    // play.
    engine->clock().advance(Clock::kFixedStep);
    animation.step(Phase::Animation);
  }
  state.counters["animators"] = static_cast<double>(animation.count());
  // busy_engine takes no steps, so the hits counted here all come from the measured loop.
  state.counters["events/frame"] = static_cast<double>(total_hits(*engine)) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimatorUpdate1k)->Unit(benchmark::kMicrosecond);

// The whole frame of the same scene, for scale.
void BM_EngineFrame1kAnimators(benchmark::State& state) {
  auto engine = busy_engine();
  for (auto _ : state) engine->step(Clock::kFixedStep);
  state.counters["animators"] = static_cast<double>(engine->system<AnimationSystem>().count());
}
BENCHMARK(BM_EngineFrame1kAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
