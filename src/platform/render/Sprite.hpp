// A picture on an object: drawn at the object's world position, rotation and scale,
// sorted by order (higher in front), with colour tint and opacity.
#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

enum class MaskInteraction { None, VisibleInsideMask };

class Sprite : public Component {
 public:
  Picture image;
  Vec2 size{1, 1};  // world units at scale 1
  int order = 0;
  Color color;  // tint; color.a is the opacity
  bool visible = true;
  bool flip_x = false;
  MaskInteraction mask = MaskInteraction::None;
  std::string atlas;  // set_frame picks "atlas/<atlas>#<frame>"

  float opacity() const { return color.a; }
  void set_opacity(float a) { color.a = a; }
  // Picks a named frame of the sprite's atlas ("pattern-3").
  void set_frame(const std::string& frame);
  // Axis-aligned bounds of the rotated, scaled picture in world units.
  Rect world_bounds() const;
  // Drawn this frame: enabled, visible, on an active object, with a picture.
  bool shown() const;
};

}  // namespace platform
