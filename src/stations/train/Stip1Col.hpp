// A zone along the strip rails: a strip that enters it stops showing the pictures
// under its mask.
#pragma once
#include "platform/core/Behaviour.hpp"

namespace platform {
class Registry;
}

class Stip1Col : public platform::Behaviour {
 public:
  void on_trigger_enter(platform::GameObject& other) override;
  static void declare(platform::Registry& registry);
};
