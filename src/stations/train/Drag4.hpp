// A switch strip of the strip panel: it slides along its own rail only, and every press
// counts in the game state; the release after the fourth press brings the panel's close
// control "Next1".
#pragma once
#include <string>

#include "helpers/DragBase.hpp"
#include "platform/core/Math.hpp"

namespace train {

class Drag4 : public DragBase {
 public:
  // The rail's ends, for the strip's centre.
  static constexpr float kMinX = -2.87f;
  static constexpr float kMaxX = 2.92f;

  void on_press() override;
  void on_drag() override;
  void on_release() override;

  // The rail height of a strip by its name; false for any other name.
  static bool row_height(const std::string& strip, float& y);
};

}  // namespace train
