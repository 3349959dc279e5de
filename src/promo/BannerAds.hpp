// The banner network's side of the game, on a persistent object: the banner view and
// the network's interstitial, requested when it starts; every event only logs.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerNetwork.hpp"
#include "platform/engine/Behaviour.hpp"
#include "promo/BannerPosition.hpp"
#include "promo/BannerSize.hpp"

class BannerAds : public platform::Behaviour {
 public:
  // Handed over by AdsIds.
  std::string bannerID;
  std::string interstitialID;
  BannerSize bannerSize = BannerSize::Banner;
  BannerPosition bannerPosition = BannerPosition::Bottom;

  void start() override;

  void RequestBanner();
  void RequestInterstitial();
  bool IsInterstitialReady();
  void ShowInterstitial();
  void HideBanner();
  void DestroyBanner();

  // The live one on any object, or null.
  static BannerAds* in(platform::Engine& engine);

 private:
  platform::ads::BannerNetwork* network();

  platform::ads::BannerSize size_ = platform::ads::BannerSize::Banner;
  platform::ads::BannerPosition position_ = platform::ads::BannerPosition::Bottom;
  std::unique_ptr<platform::ads::BannerView> banner_;
  std::unique_ptr<platform::ads::InterstitialAd> interstitial_;
  // The one on screen lives on while the next one loads.
  std::unique_ptr<platform::ads::InterstitialAd> shown_;
};
