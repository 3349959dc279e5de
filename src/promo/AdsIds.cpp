/*
 * Copies ad settings from the engine into this component, then pushes them to the live ad
 * components and the networks. Reading comes first because the hand-over below uses the fields
 * just filled.
 */
#include "promo/AdsIds.hpp"

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "promo/AdEventListener.hpp"
#include "promo/BannerAds.hpp"
#include "promo/config/GetSplashLink.hpp"

// Static, so it can be read without an AdsIds instance; it is empty until awake() has run.
std::string AdsIds::appId;

void AdsIds::awake() {
  const platform::Settings& s = engine().settings();
  // A bad name keeps the default and says so (the value itself is no secret).
  auto named = [this](const std::string& key, auto parse, auto& field) {
    const std::string text = engine().settings().get_string(key);
    // An empty setting counts as not given: the default stays and nothing is logged.
    if (text.empty()) return;
    // "Leaderboard" for ads_banner_size replaces the default Banner; "leaderboard" matches no
    // name, so Banner stays and a warning is logged.
    if (auto v = parse(text)) {
      field = *v;
    } else {
      engine().log().warn("setting '" + key + "': unknown value '" + text + "'");
    }
  };
  named("ads_banner_position", banner_position_named, bannerPosition);
  named("ads_banner_size", banner_size_named, bannerSize);
  placementAppId = s.get_string("ads_placement_app_id");
  placementAppSignature = s.get_string("ads_placement_app_signature");
  bannerUnitId = s.get_string("ads_banner_unit_id");
  interstitialUnitId = s.get_string("ads_interstitial_unit_id");
  rewardedSdkKey = s.get_string("ads_rewarded_sdk_key");
  mainPlistUrl = s.get_string("main_plist_url");
  videoGameId = s.get_string("ads_video_game_id");

  // Joined with nothing between, so any separator has to be part of the prefix setting.
  appId = s.get_string("store_page_prefix") + s.get_string("application_id");
  GetSplashLink::mainServerUrl = mainPlistUrl;

  // Reaches only components live at this moment. BannerAds converts size and position in its
  // start(), so a value set after that no longer reaches its requests.
  for (BannerAds* b : scene().live_components<BannerAds>()) {
    b->bannerID = bannerUnitId;
    b->interstitialID = interstitialUnitId;
    b->bannerSize = bannerSize;
    b->bannerPosition = bannerPosition;
  }
  for (AdEventListener* l : scene().live_components<AdEventListener>()) l->sdkKey = rewardedSdkKey;
  if (auto* ads = engine().try_system<platform::ads::AdNetworks>()) {
    ads->placement().configure(placementAppId, placementAppSignature, platform::ads::AdRequest{});
    ads->video().initialise(videoGameId, platform::ads::AdRequest{});
  }
}
