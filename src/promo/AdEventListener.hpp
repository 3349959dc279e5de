// The rewarded network's side of the game, on a persistent object that names itself
// as the receiver of the network's event strings: grants the reward, mutes the game
// under an ad, and loads again after a failure, waiting longer after each one in a row
// (1 s, doubling up to 60 s) so a network that keeps failing is not asked in a loop.
#pragma once
#include <string>

#include "platform/ads/RewardedNetwork.hpp"
#include "platform/engine/Behaviour.hpp"

class AdEventListener : public platform::Behaviour, public platform::ads::AdEventReceiver {
 public:
  static constexpr double kFirstRetry = 1.0;
  static constexpr double kLongestRetry = 60.0;

  // Handed over by AdsIds.
  std::string sdkKey;

  void start() override;
  void onAdEventReceived(const std::string& ev) override;

  // The wait before the next retry after a failure.
  double retry_wait() const { return retry_wait_; }
  // The amount of the last reward (0 when the string carried none).
  double last_amount() const { return last_amount_; }

  // "REWARDAPPROVEDINFO|5" -> 5; a missing or unreadable amount is 0.
  static double reward_amount(const std::string& ev);

 private:
  void load();
  void retry();

  double retry_wait_ = kFirstRetry;
  bool retry_pending_ = false;
  double last_amount_ = 0;
};
