// A line of text on the screen-space UI, drawn at its object's position.
#pragma once
#include <string>

#include "platform/ui/UiElement.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"

namespace platform {

class UiText : public UiElement {
 public:
  UiText() : UiElement(Kind::Text) {}

  std::string text;   // UTF-8
  float size = 0.5f;  // line height in world units, before the object's scale
  Color color{0.23f, 0.2f, 0.33f, 1};
  TextAlign align = TextAlign::Center;
  // The box the text is aligned in, centred on the object (world units; 0: a point).
  Vec2 box{0, 0};

  void set_text(std::string t) { text = std::move(t); }
};

}  // namespace platform
