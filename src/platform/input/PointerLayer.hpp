// A layer drawn above the world that may take finger 0 before the colliders do (the
// screen-space UI). The input system asks it first on every press.
#pragma once
#include "platform/core/Math.hpp"

namespace platform {

class PointerLayer {
 public:
  virtual ~PointerLayer() = default;
  // Called for every press of finger 0, world units. True: the layer took the press
  // and gets the drag and release; the colliders get nothing.
  virtual bool pointer_press(Vec2 world) = 0;
  // Every Input phase after the press while held, wherever the pointer is.
  virtual void pointer_drag(Vec2 world) = 0;
  virtual void pointer_release(Vec2 world) = 0;
  // The press ends without a release (scene unload).
  virtual void pointer_cancel() = 0;
};

}  // namespace platform
