// On each control of an ad screen (close, skip, learn more, the banner): its UiButton
// calls "Press", which runs what the screen that made it wants; `act` names it in the
// screen's file ("Close", "Skip", "LearnMore").
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.hpp"

namespace platform::ads {

class AdControl : public Component {
 public:
  std::string act;
  std::function<void()> action;
  void Press() {
    if (action) action();
  }
};

}  // namespace platform::ads
