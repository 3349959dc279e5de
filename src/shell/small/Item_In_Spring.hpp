// Springs its object to a world position each time the object is shown, and puts it
// back where it was (at z 0) when hidden. Hiding does not stop a move still running.
#pragma once

#include "platform/core/Math.hpp"
#include "platform/engine/Behaviour.hpp"

class Item_In_Spring : public platform::Behaviour {
 public:
  platform::Vec3 pos;
  float time = 0;
  float delay = 0;
  platform::Vec2 oldPosition;

  void on_enable() override;
  void on_disable() override;
};
