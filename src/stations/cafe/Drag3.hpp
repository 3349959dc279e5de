// The cafe's drag component, on each item of the counter and on "Cup": the item
// follows the finger while held and jumps back to where it was picked up when let go.
// The items are seen only while carried.
#pragma once
#include "helpers/DragBase.hpp"

namespace cafe {

class Drag3 : public DragBase {
 public:
  void on_press() override;
  void on_drag() override;
  void on_release() override;

 private:
  // Let go on a customer who did not order it.
  bool offered_to_someone_else() const;
};

}  // namespace cafe
