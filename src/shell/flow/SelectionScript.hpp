// The station map: lights the stations the preference store unlocks, slides as a strip,
// and launches a station a second after it is pressed.
#pragma once
#include <string>

#include "platform/core/Unshared.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"
#include "shell/flow/Stations.hpp"

class SelectionScript : public platform::Behaviour {
 public:
  // Shown when station 1 to 4 is launched (the ad moment of the map).
  platform::ObjectRef Adds;
  // Whether the map has been entered before in this run.
  static bool flagS;

  void start() override;
  void update() override;

  void SelectionBtn(int Select);
  void FloorDone();

  static void reset_for_tests() { flagS = false; }

 private:
  platform::Routine launch(int Select);
  // True when the key lit its station.
  bool unlock(const std::string& key, const StationInfo& lit);
  void light(platform::GameObject& station);
  // Slides the strip until the station to play next is in view: where a child looks
  // first, and how it learns that the strip scrolls.
  void show_next_station();
  void hint_next_station();

  // The station the unlock display left animated: the one to play next.
  platform::Unshared<size_t> next_station_{0};
};
