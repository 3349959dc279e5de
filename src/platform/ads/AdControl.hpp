// On each control of an ad screen (close, skip, learn more, the banner): its UiButton
// calls "Press", which runs what the screen that made it wants.
#pragma once
#include <functional>

#include "platform/core/Component.hpp"

namespace platform::ads {

class AdControl : public Component {
 public:
  std::function<void()> action;
  void Press() {
    if (action) action();
  }
};

}  // namespace platform::ads
