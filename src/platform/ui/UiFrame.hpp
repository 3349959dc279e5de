// The design frame the screen-space UI lives in: 12 x 8 world units, y up, never
// zoomed or moved by the camera. Converts pointer positions from the world and gives
// the rectangle of a UI element.
#pragma once
#include "platform/core/Math.hpp"

namespace platform {

class Engine;
class GameObject;

namespace ui_frame {

// A world point (through the main camera's view) to design-frame units.
Vec2 from_world(Engine& engine, Vec2 world);
Vec2 to_world(Engine& engine, Vec2 frame);
// A box of the given size (world units at scale 1) centred on the object, scaled by it.
Rect box(const GameObject& object, Vec2 size);

}  // namespace ui_frame
}  // namespace platform
