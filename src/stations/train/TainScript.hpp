// The train cab: route map, lever panel, strip panel, ignition and the drive handle,
// each step waking the control of the next one. The end of the chain of stations: it
// unlocks nothing.
#pragma once
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"

namespace train {

class TainScript : public platform::Behaviour {
 public:
  // Entry 0: "BtnOf" once the ignition is on.
  std::vector<platform::Picture> Btns;
  // Entry 0: both lamps once the ignition is on.
  std::vector<platform::Picture> Btnred;
  // Entry 0: the lever panel, entry 1: the strip panel.
  std::vector<platform::ObjectRef> BlackScrens;
  // The opening cover.
  platform::ObjectRef Black;

  // Both counters of the panels start from 0 on every visit.
  void start() override;
  // Leaves for the map while the back key is held.
  void update() override;

  // The end of the opening cover's clip.
  void Blackdone1();
  // A half of the route map: "Map1" with 1, "Map2" with 2.
  void Naksha1(int Sele);
  void HandleBtn();
  void HandleOFF();
  void StripBtn();
  void StripOff();
  void Ignition();
  // The drive handle: the departure.
  void BtnMove();
  // Back to the map; no key is written.
  void Next11();
  // The game's own store page, through the grown-ups' gate.
  void Rate();

 private:
  // The control to press next wakes up (button, animator, glint) and is hinted.
  void arm_control(const char* name);
  // A used control goes to sleep for good: its animator is removed.
  void spend_control(platform::GameObject& control);
  platform::Routine Blackstop2();
  platform::Routine departure();
};

}  // namespace train
