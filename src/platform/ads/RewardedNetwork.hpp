// The rewarded network: an SDK key, initialisation, loading a rewarded interstitial,
// preloading an interstitial; it reports every event as a text string ("VIDEOBEGAN",
// "REWARDAPPROVEDINFO|5") to each AdEventReceiver on the object named as listener.
#pragma once
#include <string>

#include "platform/ads/AdRequest.hpp"

namespace platform::ads {

class RewardedNetwork {
 public:
  virtual ~RewardedNetwork() = default;
  virtual void set_sdk_key(const std::string& key) = 0;
  virtual void initialise(const AdRequest& request) = 0;
  virtual void load_rewarded_interstitial() = 0;
  virtual void preload_interstitial() = 0;
  // The object (by name, looked up at each event) whose receivers get the strings.
  virtual void set_listener(const std::string& object_name) = 0;
};

// A component that takes the rewarded network's event strings.
class AdEventReceiver {
 public:
  virtual ~AdEventReceiver() = default;
  virtual void onAdEventReceived(const std::string& ev) = 0;
};

}  // namespace platform::ads
