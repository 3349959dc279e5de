// The demo placement network: caches an interstitial per placement after the latency
// (or fails as told), shows a cached one as a full-screen card and sends its events.
#pragma once
#include <set>
#include <string>

#include "platform/ads/DemoNetwork.hpp"
#include "platform/ads/PlacementNetwork.hpp"

namespace platform::ads {

class DemoPlacementNetwork : public PlacementNetwork, public DemoNetwork {
 public:
  DemoPlacementNetwork(Engine& engine, AdNetworks& ads) : DemoNetwork(engine, ads, "placement") {}

  void configure(const std::string& app_id, const std::string& app_signature, const AdRequest& request) override;
  bool has_interstitial(const std::string& placement) override { return cached_.count(placement) != 0; }
  void cache_interstitial(const std::string& placement) override;
  void show_interstitial(const std::string& placement) override;

 private:
  std::set<std::string> cached_;
  std::set<std::string> caching_;
};

}  // namespace platform::ads
