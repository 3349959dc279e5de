// Easing curves: one table of functions mapping progress t in [0, 1] to eased progress
// (0 at 0, exactly 1 at 1; Back, Elastic and Spring overshoot on the way).
#pragma once
#include <string>
#include <string_view>

namespace platform::tween {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  Spring,
};

// t is clamped to [0, 1].
float eased(Ease e, float t);
// Scene-file names are the enumerator names ("OutBack"); false for an unknown name.
bool parse_ease(std::string_view name, Ease& out);
const char* ease_name(Ease e);
// "Linear, InQuad, ..." for error messages.
std::string ease_names();

}  // namespace platform::tween
