/*
 * Answers a component's questions through the object it is attached to: scene() and engine() need
 * that object to be set, while id() and live() check for it first.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
ComponentId Component::id() const { return {object_ ? object_->id() : ObjectId{}, serial_}; }

void Component::set_enabled(bool on) { enabled_ = on; }

bool Component::live() const {
  return enabled_ && !removed_ && object_ && !object_->removing() && object_->active_in_hierarchy();
}

}  // namespace platform
