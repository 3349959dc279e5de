#include "platform/ads/AdBannerPart.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/ui/UiText.hpp"

namespace platform::ads {

void AdBannerPart::fit(Vec2 strip) {
  object().set_local_position({strip.x * x, 0, 0});
  if (auto* text = object().get<UiText>()) {
    text->size = std::min(most, strip.y * height);
    if (width > 0) text->box = {strip.x * width, strip.y};
  }
}

}  // namespace platform::ads
