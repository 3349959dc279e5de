// The physics step, once a frame after the animators: moves rigid bodies, then finds
// the colliders that started to overlap a trigger since the last step and, after the
// whole step, calls on_trigger_enter on the behaviours of both objects, in order.
// Only where the two meet inside the design frame: beyond it nothing meets, as
// nothing there is seen or pressed. Bodies only fall and report entries: colliders
// never push each other apart.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/core/ObjectId.hpp"

namespace platform {

class Engine;
class BoxCollider;
class Rigidbody;

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(Engine& engine) : engine_(engine) {}

  // Called by colliders and bodies when their object first becomes active.
  void add(BoxCollider& collider);
  void add(Rigidbody& body);

  void step(Phase phase) override;
  void on_scene_unloading() override { contacts_.clear(); }

  // Trigger/collider pairs overlapping after the last step.
  size_t contact_count() const { return contacts_.size(); }

 private:
  struct Entry {
    ComponentId trigger;
    ComponentId other;
  };
  void move_bodies(float seconds);
  std::vector<Entry> find_entries();
  void deliver(const Entry& entry);
  void deliver_to(GameObject& object, GameObject& other);

  Engine& engine_;
  std::vector<ComponentId> colliders_;
  std::vector<ComponentId> bodies_;
  // Sorted (trigger serial, other serial): serials are never reused, so a removed
  // collider's pair cannot be mistaken for a newcomer's.
  std::vector<std::pair<uint64_t, uint64_t>> contacts_;
};

}  // namespace platform
