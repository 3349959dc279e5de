// Scene data for the hint service: what is said when the hand shows a move on this
// object or on anything under it (a keyboard's keys, a machine's buttons).
#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace platform {

class HintCue : public Component {
 public:
  std::string say;        // a clip: "cue_tap_scanner"
  std::string say_again;  // the stronger cue; empty: say again
};

// How long a scene waits before the hand (a station against the clock waits less).
class HintPace : public Component {
 public:
  float first = 4;
  float second = 10;
};

}  // namespace platform
