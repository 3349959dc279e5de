// The ad service: the four networks of the build, chosen by the setting "ads_backend"
// ("none": never ready, never shows; "demo": in-process networks that draw their ads as
// engine screens), and the engine-held pause under full-screen ads: game time and every
// sound stand still while any hold is taken, whatever a scene does to the time scale
// or the audio pause.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/BannerNetwork.hpp"
#include "platform/ads/PlacementNetwork.hpp"
#include "platform/ads/RewardedNetwork.hpp"
#include "platform/ads/VideoNetwork.hpp"
#include "platform/engine/System.hpp"

namespace platform {
class Engine;
}

namespace platform::ads {

class DemoNetwork;

class AdNetworks : public System {
 public:
  explicit AdNetworks(Engine& engine);
  ~AdNetworks() override;

  PlacementNetwork& placement() { return *placement_; }
  BannerNetwork& banner() { return *banner_; }
  VideoNetwork& video() { return *video_; }
  RewardedNetwork& rewarded() { return *rewarded_; }
  // "none" or "demo", as the setting chose.
  const std::string& backend() const { return backend_; }

  // Tests put their own networks in.
  void set_placement(std::unique_ptr<PlacementNetwork> n);
  void set_banner(std::unique_ptr<BannerNetwork> n);
  void set_video(std::unique_ptr<VideoNetwork> n);
  void set_rewarded(std::unique_ptr<RewardedNetwork> n);

  // Taken by each full-screen ad for as long as it is on screen.
  void hold_game();
  void release_game();
  bool game_held() const { return holds_ > 0; }

  void step(Phase phase) override;
  void on_object_removed(GameObject& object) override;

 private:
  void track(DemoNetwork* network);
  void untrack(DemoNetwork* network);

  Engine& engine_;
  std::string backend_;
  std::unique_ptr<PlacementNetwork> placement_;
  std::unique_ptr<BannerNetwork> banner_;
  std::unique_ptr<VideoNetwork> video_;
  std::unique_ptr<RewardedNetwork> rewarded_;
  std::vector<DemoNetwork*> demos_;
  int holds_ = 0;
};

}  // namespace platform::ads
