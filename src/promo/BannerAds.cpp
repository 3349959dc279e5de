/*
 * Keeps a banner and an interstitial of the banner network going and logs what happens to them.
 * start() converts size and position, then asks for both ads; each request makes a view, gives it
 * a logging handler and only then starts its load. The network is looked up anew on every request,
 * and without one a request does nothing. Showing an interstitial hands it to shown_ and requests
 * its successor at once.
 */
#include "promo/BannerAds.hpp"

#include <array>
#include <string>

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"

using platform::ads::BannerEvent;

void BannerAds::start() {
  scene().make_persistent(object());
  // Converted before RequestBanner(), which reads size_ and position_ and not the public fields.
  size_ = to_network(bannerSize);
  position_ = to_network(bannerPosition);
  RequestBanner();
  RequestInterstitial();
}

platform::ads::BannerNetwork* BannerAds::network() {
  auto* ads = engine().try_system<platform::ads::AdNetworks>();
  return ads ? &ads->banner() : nullptr;
}

namespace {

// What each event of a view logs, by event in BannerEvent's order; a failure's line is
// followed by its message.
using EventLines = std::array<const char*, 6>;
constexpr EventLines kBannerLines = {
    "HandleAdLoaded event received.", "HandleFailedToReceiveAd event received with message: ",
    "HandleAdOpened event received",  "HandleAdClosing event received",
    "HandleAdClosed event received",  "HandleAdLeftApplication event received"};
constexpr EventLines kInterstitialLines = {
    "HandleInterstitialLoaded event received.", "HandleInterstitialFailedToLoad event received with message: ",
    "HandleInterstitialOpened event received",  "HandleInterstitialClosing event received",
    "HandleInterstitialClosed event received",  "HandleInterstitialLeftApplication event received"};

platform::ads::BannerEventHandler logging(platform::Engine& engine, const EventLines& lines) {
  // The handler keeps both references, so lines has to be one of the tables above, which live as
  // long as the program, and not a temporary.
  return [&engine, &lines](BannerEvent e, const std::string& message) {
    const auto index = static_cast<size_t>(e);
    // An event value past the six lines is dropped instead of read beyond the table.
    if (index >= lines.size()) return;
    engine.log().info(std::string(lines[index]) + (e == BannerEvent::FailedToLoad ? message : ""));
  };
}

}  // namespace

BannerAds* BannerAds::in(platform::Engine& engine) {
  auto all = engine.scene().live_components<BannerAds>();
  return all.empty() ? nullptr : all.front();
}

void BannerAds::RequestBanner() {
  auto* net = network();
  if (!net) return;
  if (banner_) banner_->destroy();
  banner_ = net->make_banner(bannerID, size_, position_);
  banner_->set_handler(logging(engine(), kBannerLines));
  banner_->load(platform::ads::AdRequest{});
}

void BannerAds::RequestInterstitial() {
  auto* net = network();
  if (!net) return;
  interstitial_ = net->make_interstitial(interstitialID);
  interstitial_->set_handler(logging(engine(), kInterstitialLines));
  interstitial_->load(platform::ads::AdRequest{});
}

bool BannerAds::IsInterstitialReady() {
  if (interstitial_ && interstitial_->is_loaded()) return true;
  RequestInterstitial();
  return false;
}

void BannerAds::ShowInterstitial() {
  if (!interstitial_) return;
  interstitial_->show();
  // shown_ takes the ad over first: RequestInterstitial() overwrites interstitial_ and would
  // destroy the ad just shown.
  shown_ = std::move(interstitial_);
  RequestInterstitial();
}

void BannerAds::HideBanner() {
  if (banner_) banner_->hide();
}

void BannerAds::DestroyBanner() {
  if (banner_) banner_->destroy();
}
