// The lever of the lever panel: each press flips it between its two pictures (its lamp,
// the first child, follows) and counts in the game state; the fifth press brings the
// panel's close control "next".
#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"

namespace train {

class TainScript;

class HandleManage : public platform::Behaviour {
 public:
  // Entry 0: first position, entry 1: second.
  std::vector<platform::Picture> Handless;
  // The lamp's pictures for the same two positions.
  std::vector<platform::Picture> Lights;
  // 1 after an odd press, 0 after an even one.
  int32_t A = 0;
  // The cab whose lever panel this is.
  platform::ComponentRef<TainScript> cab;

  void on_press() override;
  // Closes the lever panel without the cab's praise (another way to close it).
  void HandleOFF();
};

}  // namespace train
