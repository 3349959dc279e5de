/*
 * Keeps one banner view and a supply of interstitials from the banner network. start() converts
 * the configured size and position and requests both ads. Callers ask IsInterstitialReady() and
 * then ShowInterstitial(), which hands the current ad over to the screen and requests its
 * successor. Without an AdNetworks system the requests do nothing and the pointers stay null.
 */
#include "promo/BannerAds.hpp"

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"

using platform::ads::BannerEvent;

void BannerAds::start() {
  scene().make_persistent(object());
  // Converted once: RequestBanner() uses these copies, so changing bannerSize or bannerPosition
  // later has no effect on it.
  size_ = to_network(bannerSize);
  position_ = to_network(bannerPosition);
  RequestBanner();
  RequestInterstitial();
}

platform::ads::BannerNetwork* BannerAds::network() {
  auto* ads = engine().try_system<platform::ads::AdNetworks>();
  return ads ? &ads->banner() : nullptr;
}

void BannerAds::log(const std::string& line) { engine().log().info(line); }

// With several live components the first one listed is used.
BannerAds* BannerAds::in(platform::Engine& engine) {
  auto all = engine.scene().live_components<BannerAds>();
  return all.empty() ? nullptr : all.front();
}

void BannerAds::RequestBanner() {
  auto* net = network();
  if (!net) return;
  // A repeated request destroys the old view before its pointer is replaced, so two banners are
  // not held at once.
  if (banner_) banner_->destroy();
  banner_ = net->make_banner(bannerID, size_, position_);
  // Set before load(), so an event raised during loading already has a handler. The handler
  // captures this component by pointer and must not be called after it is gone.
  banner_->set_handler([this](BannerEvent e, const std::string& message) {
    switch (e) {
      case BannerEvent::Loaded:
        return log("HandleAdLoaded event received.");
      case BannerEvent::FailedToLoad:
        return log("HandleFailedToReceiveAd event received with message: " + message);
      case BannerEvent::Opened:
        return log("HandleAdOpened event received");
      case BannerEvent::Closing:
        return log("HandleAdClosing event received");
      case BannerEvent::Closed:
        return log("HandleAdClosed event received");
      case BannerEvent::LeftApplication:
        return log("HandleAdLeftApplication event received");
    }
  });
  banner_->load(platform::ads::AdRequest{});
}

void BannerAds::RequestInterstitial() {
  auto* net = network();
  if (!net) return;
  interstitial_ = net->make_interstitial(interstitialID);
  interstitial_->set_handler([this](BannerEvent e, const std::string& message) {
    switch (e) {
      case BannerEvent::Loaded:
        return log("HandleInterstitialLoaded event received.");
      case BannerEvent::FailedToLoad:
        return log("HandleInterstitialFailedToLoad event received with message: " + message);
      case BannerEvent::Opened:
        return log("HandleInterstitialOpened event received");
      case BannerEvent::Closing:
        return log("HandleInterstitialClosing event received");
      case BannerEvent::Closed:
        return log("HandleInterstitialClosed event received");
      case BannerEvent::LeftApplication:
        return log("HandleInterstitialLeftApplication event received");
    }
  });
  interstitial_->load(platform::ads::AdRequest{});
}

// Asking has a side effect: a false answer also starts a new request. Ask when an ad is wanted,
// not on every frame.
bool BannerAds::IsInterstitialReady() {
  if (interstitial_ && interstitial_->is_loaded()) return true;
  RequestInterstitial();
  return false;
}

// Checks only that an ad object exists, not that it has loaded; callers find that out through
// IsInterstitialReady() first.
void BannerAds::ShowInterstitial() {
  if (!interstitial_) return;
  interstitial_->show();
  // The move empties interstitial_, so the request below can fill it without deleting the ad on
  // screen. It also frees the ad shown before this one.
  shown_ = std::move(interstitial_);
  RequestInterstitial();
}

void BannerAds::HideBanner() {
  if (banner_) banner_->hide();
}

void BannerAds::DestroyBanner() {
  if (banner_) banner_->destroy();
}
