// Shows its object's sprite mask while target is level with it or to its left, and
// hides it while target is to its right.
#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"

class Test : public platform::Behaviour {
 public:
  platform::ObjectRef target;

  void update() override;
};
