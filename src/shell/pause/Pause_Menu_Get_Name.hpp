// On every pressable object of the pause menu: a press hands its object's name to the
// scene's pause menu, which acts on it.
#pragma once
#include <string>

#include "platform/engine/Behaviour.hpp"

class Pause_Menu_Get_Name : public platform::Behaviour {
 public:
  // The name of its own object, stored at each press.
  std::string name;

  void on_press() override;
};
