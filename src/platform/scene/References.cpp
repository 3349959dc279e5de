/*
 * Runs a scene file's binding: its operation is looked up by name in the engine's type table,
 * inside the engine's guard.
 */
#include "platform/scene/References.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace platform {

void Binding::invoke(Engine& engine) const {
  if (!set()) return;
  engine.guard(nullptr, "binding " + op, [&] {
    GameObject& o = target.get();
    if (!engine.types().call(o, op, arg)) throw Missing("operation " + op + " on '" + o.path() + "'");
  });
}

}  // namespace platform
