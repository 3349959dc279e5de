// The second receiver of the rewarded network's strings, beside AdEventListener:
// stores the last one under the key "a" and pauses the game while an ad is up.
#pragma once
#include <string>

#include "platform/ads/RewardedNetwork.hpp"
#include "platform/engine/Behaviour.hpp"

class AdPauseListener : public platform::Behaviour, public platform::ads::AdEventReceiver {
 public:
  void onAdEventReceived(const std::string& ev) override;
};
