// A window onto a larger content object: the content is moved so that the normalized
// position (0..1 per axis) shows the matching part of it, and drawn only inside the
// viewport. Dragging inside the viewport scrolls. Horizontal 0 shows the content's
// left end, 1 its right end; vertical 0 its bottom, 1 its top.
#pragma once
#include <optional>
#include <vector>

#include "platform/ui/UiElement.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

class UiScrollView : public UiElement {
 public:
  UiScrollView() : UiElement(Kind::ScrollView) {}

  ObjectRef content;
  Vec2 size{4, 3};  // viewport, world units at scale 1, centred on the object
  bool horizontal = true;
  bool vertical = true;
  // Extent of the content, centred on its position; 0: the bounds of the UI elements
  // of the content object and its descendants.
  Vec2 content_size{0, 0};

  float horizontal_normalized() const { return h_; }
  float vertical_normalized() const { return v_; }
  // Clamped to [0, 1]; the content moves at once.
  void set_horizontal_normalized(float h);
  void set_vertical_normalized(float v);
  void set_normalized(Vec2 n);
  Vec2 normalized() const { return {h_, v_}; }

  Rect viewport() const;
  // Content extent beyond the viewport per axis (world units, 0 when it fits).
  Vec2 scroll_range() const;
  // Puts the content where the normalized position says; nothing without content.
  void apply() const;

  // The viewport that clips an object: that of the nearest of the given scroll views
  // whose content is the object or one of its ancestors.
  static std::optional<Rect> clip_for(const GameObject& object, const std::vector<UiScrollView*>& views);

 private:
  // The content's extent relative to its own position.
  Rect content_bounds(const GameObject& c) const;

  float h_ = 0;
  float v_ = 1;
};

}  // namespace platform
