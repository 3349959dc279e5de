// Physics step cost per frame: 500 colliders, 50 of them triggers, items moving
// through the triggers so entries are found and delivered every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody.hpp"

using namespace platform;

namespace {

constexpr int kColliders = 500;
constexpr int kTriggers = 50;

struct Counter : Behaviour {
  int entries = 0;
  void on_trigger_enter(GameObject&) override { ++entries; }
};

// items point at objects in the engine's scene; holding the engine by unique_ptr keeps its address
// fixed when a World is moved.
struct World {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<GameObject*> items;
  Counter* counter = nullptr;
};

// Triggers in a 10 x 5 grid over the design frame; items on rows that sweep across it.
World busy_world(bool dynamic) {
  World w;
  Engine& e = *w.engine;
  e.log().set_echo(false);
  install_engine_services(e);
  for (int i = 0; i < kTriggers; ++i) {
    GameObject& t = e.scene().create("Basket" + std::to_string(i));
    // i % 10 is the column and i / 10 the row: i = 0 lands at (-5.4, -3.2), i = 49 at (5.4, 3.2).
    t.set_position({-5.4f + static_cast<float>(i % 10) * 1.2f, -3.2f + static_cast<float>(i / 10) * 1.6f, 0});
    auto& c = t.add<BoxCollider>();
    c.size = {0.8f, 0.8f};
    c.trigger = true;
    auto& counter = t.add<Counter>();
    if (i == 0) w.counter = &counter;
  }
  for (int i = 0; i < kColliders - kTriggers; ++i) {
    GameObject& o = e.scene().create("Item" + std::to_string(i));
    // 450 items fill ten rows of 45. Rows are 0.8 apart against 1.6 for the triggers, so every
    // second one runs through trigger centres: row 1 at -3.2, row 3 at -1.6.
    o.set_position({-6.0f + static_cast<float>(i % 45) * 0.27f, -4.0f + static_cast<float>(i / 45) * 0.8f, 0});
    o.add<BoxCollider>().size = {0.3f, 0.3f};
    auto& body = o.add<Rigidbody>();
    // Kinematic items wait for the caller to move them; dynamic ones travel along x by velocity,
    // with gravity off so it cannot pull them from their rows.
    body.kinematic = !dynamic;
    body.gravity_scale = 0;
    body.velocity = {dynamic ? 1.5f : 0.0f, 0};
    w.items.push_back(&o);
  }
  return w;
}

void BM_PhysicsStep500Colliders50Triggers(benchmark::State& state) {
  World w = busy_world(false);
  Engine& e = *w.engine;
  PhysicsSystem& physics = e.system<PhysicsSystem>();
  double t = 0;
  int frames = 0;
  for (auto _ : state) {
    e.clock().advance(Clock::kFixedStep);
    t += Clock::kFixedStep;
    // Kinematic items dragged back and forth by code.
    float dx = 0.02f * static_cast<float>(std::sin(t * 3));
    // dx is added to the current position, not to a fixed start, so the items reverse when the
    // sine changes sign, about every 1.05 s of simulated time.
    for (GameObject* o : w.items) {
      Vec3 p = o->position();
      o->set_position({p.x + dx, p.y, p.z});
    }
    physics.step(Phase::Physics);
    ++frames;
  }
  state.counters["contacts"] = static_cast<double>(physics.contact_count());
  int entries = 0;
  // Only triggers carry a Counter, and busy_world runs no physics step, so this sum covers just
  // the measured frames.
  for (auto* c : e.scene().live_components<Counter>()) entries += c->entries;
  state.counters["entries/frame"] = static_cast<double>(entries) / frames;
}
BENCHMARK(BM_PhysicsStep500Colliders50Triggers)->Unit(benchmark::kMicrosecond);

// Dynamic bodies moved by their velocity, wrapped at the frame's edge.
void BM_PhysicsStepDynamicBodies(benchmark::State& state) {
  World w = busy_world(true);
  Engine& e = *w.engine;
  PhysicsSystem& physics = e.system<PhysicsSystem>();
  for (auto _ : state) {
    e.clock().advance(Clock::kFixedStep);
    physics.step(Phase::Physics);
    // Without the wrap, bodies moving at 1.5 units a second would leave the triggers behind in a
    // long run and the later steps would have less to do.
    for (GameObject* o : w.items)
      if (o->position().x > 6) o->set_position({-6, o->position().y, 0});
  }
  state.counters["contacts"] = static_cast<double>(physics.contact_count());
}
BENCHMARK(BM_PhysicsStepDynamicBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
