// What every ad request of the game carries: it is for children, and it carries no
// identifier of the device or the player (there is no field that could hold one).
#pragma once
#include <string>

namespace platform::ads {

struct AdRequest {
  bool child_directed = true;
  bool under_age_of_consent = true;
  bool personalised = false;

  // For the log: the flags only.
  std::string describe() const {
    return std::string("child_directed=") + (child_directed ? "yes" : "no") +
           " under_age=" + (under_age_of_consent ? "yes" : "no") + " personalised=" + (personalised ? "yes" : "no") +
           " device_id=none";
  }
};

}  // namespace platform::ads
