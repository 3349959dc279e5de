// The "none" backends: never ready, never show, send no events. Every ad moment of the
// game is silent with them.
#pragma once
#include "platform/ads/BannerNetwork.hpp"
#include "platform/ads/PlacementNetwork.hpp"
#include "platform/ads/RewardedNetwork.hpp"
#include "platform/ads/VideoNetwork.hpp"

namespace platform::ads {

// Subscribing still works through the base class, but nothing here calls emit or may_display, so
// listeners are neither told nor asked anything.
class NonePlacementNetwork : public PlacementNetwork {
 public:
  void configure(const std::string&, const std::string&, const AdRequest&) override {}
  bool has_interstitial(const std::string&) override { return false; }
  void cache_interstitial(const std::string&) override {}
  void show_interstitial(const std::string&) override {}
};

// Drops the handler it is given, so a load is followed by neither success nor failure and the
// caller's state stays as it was.
class NoneBannerView : public BannerView {
 public:
  void set_handler(BannerEventHandler) override {}
  void load(const AdRequest&) override {}
  void hide() override {}
  void destroy() override {}
};

// is_loaded stays false even after a load, so a caller that tests it before showing does not reach
// show.
class NoneInterstitialAd : public InterstitialAd {
 public:
  void set_handler(BannerEventHandler) override {}
  void load(const AdRequest&) override {}
  bool is_loaded() const override { return false; }
  void show() override {}
};

// Hands out working objects that do nothing, not null, so callers can use the result without a
// test.
class NoneBannerNetwork : public BannerNetwork {
 public:
  std::unique_ptr<BannerView> make_banner(const std::string&, BannerSize, BannerPosition) override {
    return std::make_unique<NoneBannerView>();
  }
  std::unique_ptr<InterstitialAd> make_interstitial(const std::string&) override {
    return std::make_unique<NoneInterstitialAd>();
  }
};

// No placement becomes ready, whatever initialise was given.
class NoneVideoNetwork : public VideoNetwork {
 public:
  void initialise(const std::string&, const AdRequest&) override {}
  bool is_ready(const std::string&) override { return false; }
  void show(const std::string&, ShowResultHandler) override {}
};

// Keeps neither the key nor the listener's name, so a load gives the game no string to react to,
// not even "LOADFAILED".
class NoneRewardedNetwork : public RewardedNetwork {
 public:
  void set_sdk_key(const std::string&) override {}
  void initialise(const AdRequest&) override {}
  void load_rewarded_interstitial() override {}
  void preload_interstitial() override {}
  void set_listener(const std::string&) override {}
};

}  // namespace platform::ads
