// What game code asks of the player's input, by engine, as the tween facade does:
//   if (input::back_key_held(engine())) ...
#pragma once
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/InputSystem.hpp"

namespace platform {

class Engine;

namespace input {

// Polled as held: true on every frame the back key is down, from a press made in the
// current scene (a key held across a scene change counts once it is let go).
bool back_key_held(const Engine& engine);
// The pointer (finger 0 or the mouse) in world units.
Vec2 pointer_world(const Engine& engine);
// Held fingers, for pinches.
const std::vector<Touch>& touches(const Engine& engine);
void set_cursor_visible(const Engine& engine, bool visible);

}  // namespace input
}  // namespace platform
