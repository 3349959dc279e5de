// Where the screenshot tour goes. A front end that can draw installs one as a service;
// autoplay asks for it with try_system and names each key moment.
#pragma once
#include <string>

#include "platform/engine/System.hpp"

namespace platform {

class ScreenshotSink : public System {
 public:
  // Draws the current frame and saves it as NAME.png; name is a plain file stem.
  virtual void capture(const std::string& name) = 0;
};

}  // namespace platform
