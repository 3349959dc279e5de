// What a scene needs from whoever runs it (the engine): delayed calls, copies of
// components by type, and word of removed objects and components. Kept as an
// interface so the object model stands below the engine.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/ObjectId.hpp"

namespace platform {

class Component;
class GameObject;

class ObjectHost {
 public:
  virtual ~ObjectHost() = default;
  // fn runs after seconds of game time unless owner is gone by then.
  virtual void call_after(ComponentId owner, double seconds, std::function<void()> fn, std::string label) = 0;
  // A copy of the component with its fields; null for a type that cannot be copied.
  virtual std::unique_ptr<Component> clone(const Component& c) const = 0;
  virtual void object_removed(GameObject& object) = 0;
  virtual void component_removed(Component& component) = 0;
};

}  // namespace platform
