// How big the banner is; each maps to the banner network's size of the same name.
#pragma once
#include <optional>
#include <string>

#include "platform/ads/BannerNetwork.hpp"

enum class BannerSize { Banner = 0, SmartBanner = 1, MediumRectangle = 2, IABBanner = 3, Leaderboard = 4 };

std::optional<BannerSize> banner_size_named(const std::string& name);
platform::ads::BannerSize to_network(BannerSize size);
