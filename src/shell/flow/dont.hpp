// Keeps its object alive across scene loads (the background music).
#pragma once
#include "platform/engine/Behaviour.hpp"

class dont : public platform::Behaviour {
 public:
  void start() override;
};
