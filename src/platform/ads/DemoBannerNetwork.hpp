// The demo banner network: a banner strip at the asked size and position (at the
// screen's edge, so in the band outside the 3:2 frame where the window has one), and
// interstitials shown as full-screen cards; both load after the latency or fail as told.
// The strip is laid out in the scene fragment ad_banner.yaml.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerNetwork.hpp"
#include "platform/ads/DemoNetwork.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectId.hpp"

namespace platform::ads {

class DemoBannerNetwork : public BannerNetwork, public DemoNetwork {
 public:
  static constexpr const char* kStripScreen = "ad_banner.yaml";

  DemoBannerNetwork(Engine& engine, AdNetworks& ads) : DemoNetwork(engine, ads, "banner") {}

  std::unique_ptr<BannerView> make_banner(const std::string& unit_id, BannerSize size,
                                          BannerPosition position) override;
  std::unique_ptr<InterstitialAd> make_interstitial(const std::string& unit_id) override;

  void tick(double real_seconds) override;
  // Sizes and places the strip for the screen as it is now (a window can change shape).
  void place_strip();

  // Used by its views and interstitials.
  void after(std::function<void()> fn) { after_latency(std::move(fn)); }
  std::string failure() const { return load_failure(); }
  void request_logged(const std::string& what, const AdRequest& request) { log_request(what, request); }
  bool open_card(std::function<void(AdScreen::End)> on_end, std::function<void()> on_click) {
    return open_screen(next_content(AdScreen::Kind::Card), std::move(on_end), std::move(on_click));
  }
  Engine& engine() { return engine_; }
  // The live strip (one at a time); set by its view.
  ObjectId strip;
  BannerSize strip_size = BannerSize::Banner;
  BannerPosition strip_position = BannerPosition::Bottom;
};

// Size of a banner in design-frame units (a 3:2 frame of 12 x 8; 64 density-free
// pixels to the unit); SmartBanner is as wide as the screen shows.
Vec2 banner_box(BannerSize size, float visible_width);

}  // namespace platform::ads
