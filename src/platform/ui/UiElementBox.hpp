// The rectangle a UI object covers in the design frame, shared by hit tests, drawing
// and scroll-content bounds.
#pragma once
#include <optional>

#include "platform/core/Math.hpp"

namespace platform {

class GameObject;

// The object's UI box: its image, else its input field, button, scroll viewport or
// text box; none when it has no sized UI element.
std::optional<Rect> ui_element_box(const GameObject& object);
// A hit box of the given own size, or when that is 0 the object's UI box.
std::optional<Rect> ui_hit_box(const GameObject& object, Vec2 own_size);

}  // namespace platform
