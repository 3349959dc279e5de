/*
 * Tells the scene registry which promo behaviours exist, under what names, and which of their
 * members can be reached by name. A field ties a name to a data member, an op ties one to a
 * method. An enum member goes through enum_field(), which turns a YAML node's text into a value by
 * a lookup function. The names are plain strings, so renaming a C++ member does not change them,
 * while changing a string breaks the scene files that use it.
 */
#include "promo/PromoRegistry.hpp"

#include <optional>
#include <string>

#include "platform/scene/Registry.hpp"
#include "promo/AdEventListener.hpp"
#include "promo/AdPauseListener.hpp"
#include "promo/AdScheduler.hpp"
#include "promo/AdsIds.hpp"
#include "promo/BannerAds.hpp"
#include "promo/GrownUpsCorner.hpp"
#include "promo/PlacementAdListeners.hpp"
#include "promo/ShowAds.hpp"

namespace {

// An enum field written by its value's name ("Selection").
template <class T, class E>
std::function<bool(T&, const platform::YamlNode&, platform::LoadContext&)> enum_field(
    E T::*member, std::optional<E> (*named)(const std::string&)) {
  // member and named are copied into the closure, since it is called after enum_field() has
  // returned.
  return [member, named](T& c, const platform::YamlNode& n, platform::LoadContext& ctx) {
    std::string text;
    if (!platform::FieldCodec<std::string>::read(text, n, ctx)) return false;
    std::optional<E> v = named(text);
    if (!v) {
      // The error carries the node and the text, so "Pauze" is reported as "unknown value
      // 'Pauze'". The member keeps its former value, as it is assigned only after a successful
      // lookup.
      ctx.error(n, "unknown value '" + text + "'");
      return false;
    }
    c.*member = *v;
    return true;
  };
}

}  // namespace

void register_promo_behaviours(platform::Registry& registry) {
  // CallTypeName is an enum and needs enum_field() with its own lookup; delay is handed over as a
  // plain member pointer.
  registry.behaviour<AdScheduler>("AdScheduler")
      .field("CallTypeName", enum_field(&AdScheduler::CallTypeName, call_type_named))
      .field("delay", &AdScheduler::delay)
      .op("MainMenuDelay", &AdScheduler::MainMenuDelay);
  registry.behaviour<AdsIds>("AdsIds");
  // The ids, size and position are not fields here, because AdsIds hands them over.
  // IsInterstitialReady() is not an op either and stays with C++ callers.
  registry.behaviour<BannerAds>("BannerAds")
      .op("RequestBanner", &BannerAds::RequestBanner)
      .op("RequestInterstitial", &BannerAds::RequestInterstitial)
      .op("ShowInterstitial", &BannerAds::ShowInterstitial)
      .op("HideBanner", &BannerAds::HideBanner)
      .op("DestroyBanner", &BannerAds::DestroyBanner);
  // The ops listed here take no arguments; HandleShowResult(), which needs a result, is not among
  // them.
  registry.behaviour<ShowAds>("ShowAds")
      .field("simple", &ShowAds::simple)
      .field("rewarded", &ShowAds::rewarded)
      .op("ShowPlacementMainMenuStart", &ShowAds::ShowPlacementMainMenuStart)
      .op("ShowPlacementMainMenuEnd", &ShowAds::ShowPlacementMainMenuEnd)
      .op("ShowBannerAd", &ShowAds::ShowBannerAd)
      .op("ShowBannerNetworkInterstitial", &ShowAds::ShowBannerNetworkInterstitial)
      .op("HideBannerAd", &ShowAds::HideBannerAd)
      .op("DestroyBannerAd", &ShowAds::DestroyBannerAd)
      .op("ShowVideoAd", &ShowAds::ShowVideoAd)
      .op("ShowRewardedVideoAd", &ShowAds::ShowRewardedVideoAd)
      .op("ShowRewardedAd", &ShowAds::ShowRewardedAd)
      .op("EnableRewarded", &ShowAds::EnableRewarded)
      .op("EnableSimple", &ShowAds::EnableSimple)
      .op("HideAdButtons", &ShowAds::HideAdButtons);
  registry.behaviour<AdEventListener>("AdEventListener");
  registry.behaviour<AdPauseListener>("AdPauseListener");
  registry.behaviour<PlacementAdListeners>("PlacementAdListeners");
  // The references are fields, so the scene decides which objects the corner drives.
  // reset_progress() is static, takes an engine and is not an op.
  registry.behaviour<GrownUpsCorner>("GrownUpsCorner")
      .field("corner", &GrownUpsCorner::corner)
      .field("confirm", &GrownUpsCorner::confirm)
      .field("demo_ads", &GrownUpsCorner::demo_ads)
      .field("demo_ads_button", &GrownUpsCorner::demo_ads_button)
      .field("close_button", &GrownUpsCorner::close_button)
      .field("music_label", &GrownUpsCorner::music_label)
      .field("sounds_label", &GrownUpsCorner::sounds_label)
      .field("note", &GrownUpsCorner::note)
      .op("Open", &GrownUpsCorner::Open)
      .op("Close", &GrownUpsCorner::Close)
      .op("ToggleMusic", &GrownUpsCorner::ToggleMusic)
      .op("ToggleSounds", &GrownUpsCorner::ToggleSounds)
      .op("AskStartOver", &GrownUpsCorner::AskStartOver)
      .op("StartOver", &GrownUpsCorner::StartOver)
      .op("KeepProgress", &GrownUpsCorner::KeepProgress)
      .op("OpenDemoAds", &GrownUpsCorner::OpenDemoAds)
      .op("CloseDemoAds", &GrownUpsCorner::CloseDemoAds);
}
