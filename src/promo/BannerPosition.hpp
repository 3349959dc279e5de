// Where the banner sits; each maps to the banner network's position of the same name.
#pragma once
#include <optional>
#include <string>

#include "platform/ads/BannerNetwork.hpp"

enum class BannerPosition {
  Bottom = 0,
  Top = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

std::optional<BannerPosition> banner_position_named(const std::string& name);
platform::ads::BannerPosition to_network(BannerPosition position);
