// Drag events of a UI element, for scene data (bindings) and for behaviours (the
// UiDragHandler interface). A drag starts once the pointer has moved a little from
// the press; it then takes over the press, so no click follows.
#pragma once
#include "platform/ui/UiElement.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

// The pointer during a drag, in design-frame units.
struct UiPointer {
  Vec2 position;
  Vec2 press_position;
  Vec2 delta;  // moved since the previous drag event
};

// Implemented by a Behaviour on a UI object (or an ancestor of the pressed element)
// to hear its drags. Called inside the fault boundary.
class UiDragHandler {
 public:
  virtual ~UiDragHandler() = default;
  virtual void on_begin_drag(const UiPointer& /*pointer*/) {}
  // Every Input phase the pointer moved while dragging.
  virtual void on_ui_drag(const UiPointer& /*pointer*/) {}
  virtual void on_end_drag(const UiPointer& /*pointer*/) {}
};

class UiDragEvents : public UiElement {
 public:
  UiDragEvents() : UiElement(Kind::DragEvents) {}

  Binding on_begin_drag;
  Binding on_drag;
  Binding on_end_drag;
  // Hit box in world units at scale 1; 0: the size of the object's UiImage.
  Vec2 size{0, 0};
};

}  // namespace platform
