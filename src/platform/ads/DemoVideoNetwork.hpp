// The demo video network: ready for its default placement and "rewardedVideo" a
// latency after initialising and after each show; shows a video of a few seconds with a
// progress bar and a skip control, and reports finished, skipped or failed.
#pragma once
#include <set>
#include <string>

#include "platform/ads/DemoNetwork.hpp"
#include "platform/ads/VideoNetwork.hpp"

namespace platform::ads {

class DemoVideoNetwork : public VideoNetwork, public DemoNetwork {
 public:
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  DemoVideoNetwork(Engine& engine, AdNetworks& ads) : DemoNetwork(engine, ads, "video") {}

  void initialise(const std::string& game_id, const AdRequest& request) override;
  bool is_ready(const std::string& placement) override { return ready_.count(placement) != 0; }
  void show(const std::string& placement, ShowResultHandler on_result) override;

 private:
  void fill(const std::string& placement);

  std::set<std::string> ready_;
};

}  // namespace platform::ads
