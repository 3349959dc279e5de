// A bank note of the ticket office's payment: it follows the finger, always jumps back
// to the hand when let go, and is given when let go inside its own outline.
#pragma once
#include <cstddef>

#include "helpers/DragBase.hpp"
#include "platform/core/Math.hpp"

namespace ticket {

class Drag2 : public DragBase {
 public:
  void awake() override;
  void on_press() override;
  void on_drag() override;
  void on_release() override;

 private:
  void give(int kind);
  // Let go on the outline of another kind of note.
  bool on_other_outline(platform::Vec2 drop, size_t own) const;

  platform::Vec3 dft{0, 0, 0};
};

}  // namespace ticket
