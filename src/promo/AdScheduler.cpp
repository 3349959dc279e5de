/*
 * Shows an ad when the scheduler's object becomes active, choosing the source by call type.
 * awake() requests the placements ahead of time; on_enable() then shows one, or falls back to the
 * banner component's interstitial and then to a video. Without ad networks nothing happens.
 */
#include "promo/AdScheduler.hpp"

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "promo/BannerAds.hpp"
#include "promo/Placements.hpp"

// Shared by all schedulers, so only one main-menu moment per run takes the delayed path.
bool AdScheduler::firstTimeOnMainMenu = true;

platform::ads::AdNetworks* AdScheduler::ads() { return engine().try_system<platform::ads::AdNetworks>(); }

void AdScheduler::awake() {
  auto* a = ads();
  if (!a) return;
  for (const char* p :
       {placements::kMainMenuStart, placements::kStatic, placements::kGameLoopEnd, placements::kMainMenuEnd})
    if (!a->placement().has_interstitial(p)) a->placement().cache_interstitial(p);
}

void AdScheduler::on_enable() {
  auto* a = ads();
  if (!a) return;
  switch (CallTypeName) {
    case CallType::MainMenu:
      if (firstTimeOnMainMenu) {
        // Cleared when the delayed call is scheduled, not when its ad shows.
        firstTimeOnMainMenu = false;
        invoke(
            delay, [this] { MainMenuDelay(); }, "MainMenuDelay");
        return;
      }
      return placement_or_fallback(placements::kMainMenuEnd);
    case CallType::Selection: return placement_or_fallback(placements::kStatic);
    case CallType::Pause: {
      // Never caches: the pause menu opens often.
      BannerAds* banner = BannerAds::in(engine());
      // Order here: banner interstitial, video, then the static placement if already held;
      // otherwise no ad.
      if (banner && banner->IsInterstitialReady()) return banner->ShowInterstitial();
      if (a->video().is_ready()) return a->video().show();
      if (a->placement().has_interstitial(placements::kStatic)) a->placement().show_interstitial(placements::kStatic);
      return;
    }
    case CallType::GameEnd: return placement_or_fallback(placements::kGameLoopEnd);
  }
}

void AdScheduler::MainMenuDelay() { placement_or_fallback(placements::kMainMenuStart); }

void AdScheduler::placement_or_fallback(const char* placement) {
  auto* a = ads();
  if (!a) return;
  if (a->placement().has_interstitial(placement)) {
    a->placement().show_interstitial(placement);
    return;
  }
  // The request serves a later moment; this one is left to the fallback.
  a->placement().cache_interstitial(placement);
  common_fallback();
}

// May show nothing, if neither source is ready.
void AdScheduler::common_fallback() {
  BannerAds* banner = BannerAds::in(engine());
  if (banner && banner->IsInterstitialReady()) {
    banner->ShowInterstitial();
    return;
  }
  auto* a = ads();
  if (a && a->video().is_ready()) a->video().show();
}
