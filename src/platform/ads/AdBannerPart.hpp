// A part of the demo banner's strip (ad_banner.yaml), placed by shares of the strip's
// size, which follows the banner size asked for: at x times its width, its text
// `height` times its height (at most `most`), its text box `width` times its width
// (0: none) and the strip's height.
#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform::ads {

class AdBannerPart : public Component {
 public:
  float x = 0;
  float height = 0.4f;
  float most = 0.36f;
  float width = 0;

  // Lays the part out on a strip of that size.
  void fit(Vec2 strip);
};

}  // namespace platform::ads
