#include "platform/physics/PhysicsSystem.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ScreenFit.hpp"

namespace platform {

namespace {

// Calls fn for every live component of the list and drops the handles of those gone.
template <class T, class Fn>
void for_each_live(std::vector<ComponentId>& ids, const Scene& scene, Fn fn) {
  size_t kept = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    auto* c = static_cast<T*>(scene.get(ids[i]));
    if (!c) continue;
    ids[kept++] = ids[i];
    if (c->live()) fn(*c, kept - 1);
  }
  ids.resize(kept);
}

struct LiveCollider {
  BoxCollider* collider;
  Rect rect;
  size_t order;   // position in the system's list: delivery order
  int body = -1;  // has a rigid body: -1 not looked up yet

  bool has_body() {
    if (body < 0) {
      body = 0;
      for (const auto& c : collider->object().components())
        if (!c->removed() && c->enabled() && dynamic_cast<const Rigidbody*>(c.get())) body = 1;
    }
    return body == 1;
  }
};

}  // namespace

void PhysicsSystem::add(BoxCollider& collider) { colliders_.push_back(collider.id()); }
void PhysicsSystem::add(Rigidbody& body) { bodies_.push_back(body.id()); }

void PhysicsSystem::step(Phase phase) {
  if (phase != Phase::Physics) return;
  move_bodies(static_cast<float>(engine_.clock().delta()));
  // Collected first, delivered after: handlers see the step's final positions.
  std::vector<Entry> entries = find_entries();
  for (const Entry& e : entries) deliver(e);
}

void PhysicsSystem::move_bodies(float seconds) {
  for_each_live<Rigidbody>(bodies_, engine_.scene(), [seconds](Rigidbody& body, size_t) { body.integrate(seconds); });
}

std::vector<PhysicsSystem::Entry> PhysicsSystem::find_entries() {
  std::vector<LiveCollider> triggers, others;
  float widest = 0;  // of the non-triggers: bounds how far left of a trigger to look
  for_each_live<BoxCollider>(colliders_, engine_.scene(), [&](BoxCollider& c, size_t order) {
    LiveCollider live{&c, c.world_rect(), order};
    if (c.trigger) {
      triggers.push_back(live);
    } else {
      widest = std::max(widest, live.rect.max.x - live.rect.min.x);
      others.push_back(live);
    }
  });
  struct Found {
    size_t trigger_order, other_order;
    Entry entry;
  };
  std::vector<Found> found;
  std::vector<std::pair<uint64_t, uint64_t>> current;
  // Beyond the design frame nothing is seen or touched, so nothing meets there either:
  // an item carried past the edge must not reach what waits off screen.
  const Rect frame = ScreenFit::frame_world(Camera::main_view(engine_));
  auto consider = [&](LiveCollider& t, LiveCollider& o) {
    if (!t.rect.overlaps(o.rect) || &t.collider->object() == &o.collider->object()) return;
    if (!t.has_body() && !o.has_body()) return;
    Rect meet{{std::max(t.rect.min.x, o.rect.min.x), std::max(t.rect.min.y, o.rect.min.y)},
              {std::min(t.rect.max.x, o.rect.max.x), std::min(t.rect.max.y, o.rect.max.y)}};
    if (!meet.overlaps(frame)) return;
    std::pair<uint64_t, uint64_t> key{t.collider->id().serial, o.collider->id().serial};
    current.push_back(key);
    if (!std::binary_search(contacts_.begin(), contacts_.end(), key))
      found.push_back({t.order, o.order, {t.collider->id(), o.collider->id()}});
  };
  if (!triggers.empty()) {
    // Others sorted by left edge: a trigger only looks at those that can reach it in x.
    std::sort(others.begin(), others.end(),
              [](const LiveCollider& a, const LiveCollider& b) { return a.rect.min.x < b.rect.min.x; });
    for (LiveCollider& t : triggers) {
      auto first = std::lower_bound(others.begin(), others.end(), t.rect.min.x - widest,
                                    [](const LiveCollider& a, float x) { return a.rect.min.x < x; });
      for (auto it = first; it != others.end() && it->rect.min.x < t.rect.max.x; ++it) consider(t, *it);
    }
    // Two triggers: one entry each way, with the one listed first as the trigger side.
    for (size_t i = 0; i < triggers.size(); ++i)
      for (size_t j = i + 1; j < triggers.size(); ++j) consider(triggers[i], triggers[j]);
  }
  std::sort(current.begin(), current.end());
  contacts_ = std::move(current);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.trigger_order < b.trigger_order || (a.trigger_order == b.trigger_order && a.other_order < b.other_order);
  });
  std::vector<Entry> entries;
  entries.reserve(found.size());
  for (const Found& f : found) entries.push_back(f.entry);
  return entries;
}

void PhysicsSystem::deliver(const Entry& entry) {
  Scene& scene = engine_.scene();
  // An earlier handler may have removed either side: a gone object hears nothing.
  Component* trigger = scene.get(entry.trigger);
  Component* other = scene.get(entry.other);
  if (!trigger || !other) return;
  ObjectId trigger_object = trigger->object().id(), other_object = other->object().id();
  deliver_to(trigger->object(), other->object());
  GameObject* a = scene.get(trigger_object);
  GameObject* b = scene.get(other_object);
  if (a && b) deliver_to(*b, *a);
}

void PhysicsSystem::deliver_to(GameObject& object, GameObject& other) {
  Scene& scene = engine_.scene();
  std::vector<ComponentId> ids;
  for (const auto& c : object.components())
    if (!c->removed() && dynamic_cast<Behaviour*>(c.get())) ids.push_back(c->id());
  ObjectId other_id = other.id();
  for (ComponentId id : ids) {
    auto* b = static_cast<Behaviour*>(scene.get(id));
    GameObject* o = scene.get(other_id);
    if (!o) return;
    if (b && b->live()) engine_.guard(b, "on_trigger_enter", [b, o] { b->on_trigger_enter(*o); });
  }
}

}  // namespace platform
