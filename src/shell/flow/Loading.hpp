// The loading screen: waits for its animation, whose end calls Done.
#pragma once
#include "platform/engine/Behaviour.hpp"

class Loading : public platform::Behaviour {
 public:
  void Done();
};
