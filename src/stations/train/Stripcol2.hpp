// A zone along the strip rails: a strip that enters it shows the pictures under its
// mask again.
#pragma once
#include "platform/engine/Behaviour.hpp"

namespace train {

class Stripcol2 : public platform::Behaviour {
 public:
  void on_trigger_enter(platform::GameObject& other) override;
};

}  // namespace train
