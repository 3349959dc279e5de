// The demo rewarded network: loads a rewarded interstitial after the latency
// ("LOADEDINTER", or "LOADFAILED" as told) and, when asked (grown-ups' corner, tests),
// shows it as a video that sends "VIDEOBEGAN", "REWARDAPPROVEDINFO|amount" once
// watched to the end, and "VIDEOSTOPPED"; an interstitial sends "DISPLAYEDINTER" and
// "HIDDENINTER". The strings go to every AdEventReceiver on the listener object.
#pragma once
#include <string>

#include "platform/ads/DemoNetwork.hpp"
#include "platform/ads/RewardedNetwork.hpp"

namespace platform::ads {

class DemoRewardedNetwork : public RewardedNetwork, public DemoNetwork {
 public:
  static constexpr int kRewardAmount = 5;

  DemoRewardedNetwork(Engine& engine, AdNetworks& ads) : DemoNetwork(engine, ads, "rewarded") {}

  void set_sdk_key(const std::string& key) override { has_key_ = !key.empty(); }
  void initialise(const AdRequest& request) override;
  void load_rewarded_interstitial() override;
  void preload_interstitial() override;
  void set_listener(const std::string& object_name) override { listener_ = object_name; }

  bool rewarded_loaded() const { return rewarded_loaded_; }
  // Shows the loaded rewarded video; false when none is loaded.
  bool show_rewarded();
  bool show_interstitial();
  // Sends one event string to the listener, as the network does.
  void send(const std::string& ev);
  // Load requests so far (the game's retries are counted on it).
  int loads() const { return loads_; }

 private:
  std::string listener_;
  bool has_key_ = false;
  bool rewarded_loaded_ = false;
  bool loading_ = false;
  bool interstitial_loaded_ = false;
  int loads_ = 0;
};

}  // namespace platform::ads
