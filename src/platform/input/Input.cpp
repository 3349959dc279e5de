/*
 * Forwards each call to the engine's InputSystem, which must be installed: the lookup throws
 * Missing otherwise. Even the setter takes a const Engine, because system() is const.
 */
#include "platform/input/Input.hpp"

#include "platform/engine/Engine.hpp"

namespace platform::input {

bool back_key_held(const Engine& engine) { return engine.system<InputSystem>().back_key_held(); }
Vec2 pointer_world(const Engine& engine) { return engine.system<InputSystem>().pointer_world(); }
const std::vector<Touch>& touches(const Engine& engine) { return engine.system<InputSystem>().touches(); }
void set_cursor_visible(const Engine& engine, bool visible) {
  engine.system<InputSystem>().set_cursor_visible(visible);
}

}  // namespace platform::input
