// The ad and promotion settings of the build, read when it is made and handed to their
// consumers: the banner's size, position and unit ids to BannerAds, the SDK key to
// AdEventListener, the app id and signature to the placement network, the game id to
// the video network. Also works out the game's own store address `appId`.
#pragma once
#include <string>

#include "platform/engine/Behaviour.hpp"
#include "promo/BannerPosition.hpp"
#include "promo/BannerSize.hpp"

class AdsIds : public platform::Behaviour {
 public:
  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  std::string placementAppId, placementAppSignature;
  std::string bannerUnitId, interstitialUnitId;
  std::string rewardedSdkKey;
  std::string mainPlistUrl;
  std::string videoGameId;

  // The store page of this game: the page prefix followed by the application id.
  static std::string appId;

  void awake() override;

  static void reset_for_tests() { appId.clear(); }
};
