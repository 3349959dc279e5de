/*
 * Runs the ad buttons: placements shown from a cache, a banner reached through the engine's
 * BannerAds, and two kinds of video. A video's result arrives later in a callback, which looks
 * this component up again by id because it may be gone by then. A finished rewarded video leads to
 * GrantReward, which works through the object "Canvas" and not through the instance that started
 * the video. Without the ad networks the placement calls do nothing and the video calls put the
 * buttons back.
 */
#include "promo/ShowAds.hpp"

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "promo/BannerAds.hpp"
#include "promo/Placements.hpp"

using platform::ads::AdNetworks;
using platform::ads::ShowResult;

void ShowAds::start() {
  auto* ads = engine().try_system<AdNetworks>();
  if (!ads) return;
  // Fills the cache ahead of the first press, because show_placement shows nothing when it finds
  // the cache empty.
  for (const char* p : {placements::kMainMenuStart, placements::kMainMenuEnd}) {
    if (ads->placement().has_interstitial(p)) continue;
    engine().log().info(std::string("Caching ") + p);
    ads->placement().cache_interstitial(p);
  }
}

void ShowAds::show_placement(const char* placement) {
  auto* ads = engine().try_system<AdNetworks>();
  if (!ads) return;
  if (ads->placement().has_interstitial(placement)) {
    engine().log().info(std::string("Showing ") + placement + ": shown");
    ads->placement().show_interstitial(placement);
  } else {
    // This press shows no ad; the one requested now serves a later press.
    engine().log().info(std::string("Showing ") + placement + ": none cached, caching one");
    ads->placement().cache_interstitial(placement);
  }
}

void ShowAds::ShowPlacementMainMenuStart() { show_placement(placements::kMainMenuStart); }
void ShowAds::ShowPlacementMainMenuEnd() { show_placement(placements::kMainMenuEnd); }

void ShowAds::ShowBannerAd() {
  if (auto* banner = BannerAds::in(engine())) banner->RequestBanner();
}

void ShowAds::ShowBannerNetworkInterstitial() {
  BannerAds* banner = BannerAds::in(engine());
  // A press that comes before the interstitial is ready has no effect; unlike show_placement, it
  // does not request one.
  if (banner && banner->IsInterstitialReady()) banner->ShowInterstitial();
}

void ShowAds::HideBannerAd() {
  if (auto* banner = BannerAds::in(engine())) banner->HideBanner();
}

void ShowAds::DestroyBannerAd() {
  if (auto* banner = BannerAds::in(engine())) banner->DestroyBanner();
}

// Each button is looked up on its own, so a missing one does not keep the other from switching.
void ShowAds::buttons(bool shown) {
  if (auto* o = rewarded.try_get()) o->set_active(shown);
  if (auto* o = simple.try_get()) o->set_active(shown);
}

void ShowAds::ShowVideoAd() {
  buttons(false);
  auto* ads = engine().try_system<AdNetworks>();
  if (!ads || !ads->video().is_ready()) {
    buttons(true);
    return;
  }
  // The simple button is back before the video starts, while the rewarded one stays hidden. A
  // finished video changes nothing more; any other result brings back both.
  EnableSimple();
  // The callback takes the id instead of `this`, which could dangle once the component is
  // destroyed. The lookup and the cast then give null and the result is dropped.
  platform::ComponentId self = id();
  platform::Scene* s = &scene();
  ads->video().show(platform::ads::VideoNetwork::kDefaultPlacement, [self, s](ShowResult r) {
    auto* me = dynamic_cast<ShowAds*>(s->get(self));
    if (me && r != ShowResult::Finished) me->buttons(true);
  });
}

void ShowAds::ShowRewardedVideoAd() {
  buttons(false);
  rewarded_video();
}

// Leaves the buttons as they are when the video starts; if it cannot be shown, both are still
// switched on.
void ShowAds::ShowRewardedAd() { rewarded_video(); }

void ShowAds::rewarded_video() {
  auto* ads = engine().try_system<AdNetworks>();
  if (!ads || !ads->video().is_ready(kRewardedVideoPlacement)) {
    buttons(true);
    return;
  }
  platform::ComponentId self = id();
  platform::Scene* s = &scene();
  // The engine is captured as well, because a reward can be due when there is no component left to
  // ask for it.
  platform::Engine* e = &engine();
  ads->video().show(kRewardedVideoPlacement, [self, s, e](ShowResult r) {
    if (auto* me = dynamic_cast<ShowAds*>(s->get(self))) {
      me->HandleShowResult(r);
    } else if (r == ShowResult::Finished) {
      // The corner went while the video played: the reward still counts.
      GrantReward(*e);
    }
  });
}

// Only the results without a reward switch on both buttons. After Finished, GrantReward brings
// back the rewarded one alone, so a simple button hidden by ShowRewardedVideoAd stays hidden.
void ShowAds::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      engine().log().info("The ad was successfully shown.");
      GrantReward(engine());
      return;
    case ShowResult::Skipped:
      engine().log().info("The ad was skipped before reaching the end.");
      buttons(true);
      return;
    case ShowResult::Failed:
      engine().log().error("The ad failed to be shown.");
      buttons(true);
      return;
  }
}

// Static, so that it also works once the instance that started the video is gone. "Canvas" is
// looked up in the engine's scene at this moment; without it, or without a ShowAds on it, the log
// line is the only effect.
void ShowAds::GrantReward(platform::Engine& engine) {
  engine.log().info("Reward Received");
  platform::GameObject* canvas = engine.scene().try_find("Canvas");
  auto* show = canvas ? canvas->get<ShowAds>() : nullptr;
  if (show) show->EnableRewarded();
}

void ShowAds::EnableRewarded() {
  if (auto* o = rewarded.try_get()) o->set_active(true);
}

void ShowAds::EnableSimple() {
  if (auto* o = simple.try_get()) o->set_active(true);
}

void ShowAds::HideAdButtons() { buttons(false); }
