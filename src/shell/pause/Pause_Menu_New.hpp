// The fan-out menu behind the pause button "PauseBtn": five buttons slide out of it
// (rate, back, home, restart, close) and back in. It pauses nothing: the station keeps
// running under it. While it is open the object in Adds is active.
#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"

class Pause_Menu_New : public platform::Behaviour {
 public:
  // The button sits at the right edge: "home" slides out to the left.
  bool Right = false;
  platform::ObjectRef Adds;

  void pause();
  void close();
  void home();
  void restart();
  void back();
  void rate();
  void facebook();
  void PressSound() {}

  platform::Routine w_home();
  platform::Routine w_restart();
  platform::Routine w_back();
  platform::Routine w_rate();

  // How long a pressed exit waits before it acts (the press is seen and heard).
  static constexpr double kExitWait = 0.5;

 private:
  void set_children_colliders(bool on);
};
