// The ad buttons of the grown-ups' corner (on its "Canvas"): placements, the banner,
// the banner network's interstitial, a video and a rewarded video. `simple` and
// `rewarded` are the video buttons; they come back whenever a video cannot be shown or
// ends without a reward, so the corner never stays without them.
#pragma once
#include "platform/ads/VideoNetwork.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"

class ShowAds : public platform::Behaviour {
 public:
  platform::ObjectRef simple;
  platform::ObjectRef rewarded;

  void start() override;

  void ShowPlacementMainMenuStart();
  void ShowPlacementMainMenuEnd();
  void ShowBannerAd();
  void ShowBannerNetworkInterstitial();
  void HideBannerAd();
  void DestroyBannerAd();
  void ShowVideoAd();
  void ShowRewardedVideoAd();
  void ShowRewardedAd();
  void HandleShowResult(platform::ads::ShowResult result);
  void EnableRewarded();
  void EnableSimple();
  void HideAdButtons();

  // Logs "Reward Received" and brings back the rewarded button of "Canvas".
  static void GrantReward(platform::Engine& engine);

 private:
  void show_placement(const char* placement);
  void rewarded_video();
  void buttons(bool shown);
};
