// Installs the ad service and declares its components to the registry.
#include "platform/ads/AdsSetup.hpp"

#include "platform/ads/AdBannerPart.hpp"
#include "platform/ads/AdControl.hpp"
#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

void install_ads(Engine& engine) {
  engine.install<ads::AdNetworks>(engine);
  Registry r(engine.types());
  r.component<ads::AdControl>("AdControl").field("act", &ads::AdControl::act).op("Press", &ads::AdControl::Press);
  r.component<ads::AdBannerPart>("AdBannerPart")
      .field("x", &ads::AdBannerPart::x)
      .field("height", &ads::AdBannerPart::height)
      .field("most", &ads::AdBannerPart::most)
      .field("width", &ads::AdBannerPart::width);
}

}  // namespace platform
