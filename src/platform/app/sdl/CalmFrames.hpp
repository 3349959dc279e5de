// When a window may show fewer frames than the display offers: nobody has given input
// for a while and only small things move (a pulse, a glint). A third of the rate is
// smooth enough for them and costs a third; an answer to a touch starts at the full
// rate. The desktop window holds such frames back; the browser's frame loop also
// leaves the display's callback alone between them.
#pragma once
#include <cstddef>

namespace platform {

inline constexpr double kCalmFrameSeconds = 1.0 / 20.0;
inline constexpr double kLivelySeconds = 1.0;
inline constexpr double kCalmShare = 0.25;  // "small": at most this share of the screen

// `pixels` changed of a screen of width x height is a small change.
inline bool small_change(size_t pixels, int width, int height) {
  return static_cast<double>(pixels) <= kCalmShare * static_cast<double>(width) * static_cast<double>(height);
}

}  // namespace platform
