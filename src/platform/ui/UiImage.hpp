// A picture on the screen-space UI, centred on its object. The override picture, when
// set, is shown instead (an image fetched at run time).
#pragma once
#include "platform/ui/UiElement.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

class UiImage : public UiElement {
 public:
  UiImage() : UiElement(Kind::Image) {}

  Picture picture;
  Picture override_picture;
  Vec2 size{1, 1};  // world units at scale 1
  Color color;      // tint; color.a is the opacity
  // A press on a plain image goes through to what lies below unless this is set.
  bool blocks_pointer = false;

  const Picture& shown_picture() const { return override_picture.empty() ? picture : override_picture; }
};

}  // namespace platform
