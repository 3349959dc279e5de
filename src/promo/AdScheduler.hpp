// An ad moment: on an object the game shows at that moment (the main menu, the map's
// and the pause menu's `Adds`, the end card). When made it pre-caches the placements;
// each time its object becomes active it shows an ad by the fixed fallback order of its
// call type.
#pragma once
#include "platform/engine/Behaviour.hpp"
#include "promo/CallType.hpp"

namespace platform::ads {
class AdNetworks;
}

class AdScheduler : public platform::Behaviour {
 public:
  CallType CallTypeName = CallType::MainMenu;
  float delay = 3;
  // True when the program starts; the first main-menu moment clears it.
  static bool firstTimeOnMainMenu;

  void awake() override;
  void on_enable() override;
  void MainMenuDelay();

  static void reset_for_tests() { firstTimeOnMainMenu = true; }

 private:
  // Shows the placement if the network has it; otherwise caches it and falls back.
  void placement_or_fallback(const char* placement);
  void common_fallback();
  platform::ads::AdNetworks* ads();
};
