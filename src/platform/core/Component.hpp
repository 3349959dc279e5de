// Base of everything attached to a GameObject: sprites, colliders, sounds, behaviours.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/ObjectId.hpp"
#include "platform/core/Unshared.hpp"

namespace platform {

class GameObject;
class Scene;
class Engine;

class Component {
 public:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;
  ComponentId id() const;
  // The class name used in log lines and scene files.
  const std::string& type_name() const { return type_name_; }

  bool enabled() const { return enabled_; }
  // Behaviours get on_enable/on_disable; other components just stop taking part.
  virtual void set_enabled(bool on);
  // Removed components are invisible to lookups at once and freed at the end of the frame.
  bool removed() const { return removed_; }
  // Enabled, not removed, and its object active in the hierarchy.
  bool live() const;
  // Tells the component its object's activation, once per change.
  void deliver_activation(bool active) {
    if (active == activation_delivered_) return;
    activation_delivered_ = active;
    on_activation_changed(active);
  }

 protected:
  // Called when the component's object becomes active or inactive in the hierarchy.
  virtual void on_activation_changed(bool /*active*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class ComponentIndex;
  // A copy keeps only whether it is enabled; attaching it gives it the rest.
  Unshared<GameObject*> object_;
  Unshared<uint64_t> serial_;
  Unshared<std::string> type_name_;
  bool enabled_ = true;
  Unshared<bool> removed_;
  Unshared<bool> activation_delivered_;
  // Where the scene's ComponentIndex keeps it.
  Unshared<uint32_t> index_bucket_;
  Unshared<uint32_t> index_slot_;
};

}  // namespace platform
