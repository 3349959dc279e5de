// A glint that sweeps across its object's sprite over and over: a narrow white band,
// tilted, clipped to the sprite. Stations switch it on to show what to press next.
#pragma once
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"

namespace platform {

class ShinyEffect : public Component {
 public:
  static constexpr float kPeriod = 1.5f;  // seconds per sweep at speed 1

  float speed = 1;      // sweeps per period
  float width = 0.35f;  // band width in world units
  Color colour{1, 1, 1, 0.45f};

  // The band at game time `time` over a sprite with these world bounds, shining only
  // where the sprite's picture is (a backend that cannot mask keeps it to the bounds).
  DrawItem glint(const Rect& bounds, double time, const Picture& shape = {}) const;
};

}  // namespace platform
