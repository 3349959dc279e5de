// A zone along the strip rails: a strip that enters it stops showing the pictures
// under its mask.
#pragma once
#include "platform/engine/Behaviour.hpp"

namespace train {

class Stip1Col : public platform::Behaviour {
 public:
  void on_trigger_enter(platform::GameObject& other) override;
};

}  // namespace train
