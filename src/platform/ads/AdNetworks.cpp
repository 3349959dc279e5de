/*
 * Owns one network of each of the four kinds, takes a demo or an idle one for each from the
 * settings, and pauses the game under ads. The setters also keep demos_, raw pointers to those
 * networks that are DemoNetworks, and step and on_object_removed walk that list. The pause is a
 * count shared by the full-screen ads, so each hold_game needs one release_game.
 */
#include "platform/ads/AdNetworks.hpp"

#include <algorithm>

#include "platform/ads/DemoBannerNetwork.hpp"
#include "platform/ads/DemoPlacementNetwork.hpp"
#include "platform/ads/DemoRewardedNetwork.hpp"
#include "platform/ads/DemoVideoNetwork.hpp"
#include "platform/ads/NoneNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace platform::ads {

namespace {

// "ads_backend" for all four; "ads_placement_backend" and the like for one.
bool demo_for(const Settings& s, const std::string& network) {
  // The common setting is the default for the single one: with ads_backend "demo" and
  // ads_video_backend "none", three networks are demos and video is not.
  const std::string all = s.get_string("ads_backend", "none");
  return s.get_string("ads_" + network + "_backend", all) == "demo";
}

}  // namespace

AdNetworks::AdNetworks(Engine& engine) : engine_(engine) {
  const Settings& s = engine.settings();
  // Follows the common setting only, so backend() can say "none" while a single network is a demo.
  backend_ = s.get_string("ads_backend", "none") == "demo" ? "demo" : "none";
  if (demo_for(s, "placement")) {
    set_placement(std::make_unique<DemoPlacementNetwork>(engine, *this));
  } else {
    set_placement(std::make_unique<NonePlacementNetwork>());
  }
  if (demo_for(s, "banner")) {
    set_banner(std::make_unique<DemoBannerNetwork>(engine, *this));
  } else {
    set_banner(std::make_unique<NoneBannerNetwork>());
  }
  if (demo_for(s, "video")) {
    set_video(std::make_unique<DemoVideoNetwork>(engine, *this));
  } else {
    set_video(std::make_unique<NoneVideoNetwork>());
  }
  if (demo_for(s, "rewarded")) {
    set_rewarded(std::make_unique<DemoRewardedNetwork>(engine, *this));
  } else {
    set_rewarded(std::make_unique<NoneRewardedNetwork>());
  }
}

AdNetworks::~AdNetworks() = default;

void AdNetworks::track(DemoNetwork* d) {
  if (d) demos_.push_back(d);
}

void AdNetworks::untrack(DemoNetwork* d) {
  if (d) std::erase(demos_, d);
}

void AdNetworks::set_placement(std::unique_ptr<PlacementNetwork> n) {
  // The old network must leave demos_ before the assignment destroys it, or the list would keep a
  // dangling pointer. The other setters keep the same order.
  if (placement_) untrack(dynamic_cast<DemoNetwork*>(placement_.get()));
  placement_ = std::move(n);
  track(dynamic_cast<DemoNetwork*>(placement_.get()));
}

void AdNetworks::set_banner(std::unique_ptr<BannerNetwork> n) {
  if (banner_) untrack(dynamic_cast<DemoNetwork*>(banner_.get()));
  banner_ = std::move(n);
  track(dynamic_cast<DemoNetwork*>(banner_.get()));
}

void AdNetworks::set_video(std::unique_ptr<VideoNetwork> n) {
  if (video_) untrack(dynamic_cast<DemoNetwork*>(video_.get()));
  video_ = std::move(n);
  track(dynamic_cast<DemoNetwork*>(video_.get()));
}

void AdNetworks::set_rewarded(std::unique_ptr<RewardedNetwork> n) {
  if (rewarded_) untrack(dynamic_cast<DemoNetwork*>(rewarded_.get()));
  rewarded_ = std::move(n);
  track(dynamic_cast<DemoNetwork*>(rewarded_.get()));
}

void AdNetworks::hold_game() {
  // Only the first hold stops clock and sound; after a second one, two releases are needed.
  if (holds_++ > 0) return;
  engine_.clock().hold();
  if (auto* audio = engine_.try_system<AudioSystem>()) audio->hold();
  engine_.log().info("game held under a full-screen ad");
}

void AdNetworks::release_game() {
  // A release with no hold taken is ignored, so the count never drops below zero.
  if (holds_ == 0 || --holds_ > 0) return;
  engine_.clock().release();
  if (auto* audio = engine_.try_system<AudioSystem>()) audio->release();
  engine_.log().info("game goes on after the ad");
}

void AdNetworks::step(Phase phase) {
  if (phase != Phase::Late) return;
  // Ads run on unscaled time, since game time stands still under their own hold.
  const double dt = engine_.clock().unscaled_delta();
  std::vector<DemoNetwork*> demos = demos_;
  for (auto* d : demos) d->tick(dt);
}

void AdNetworks::on_object_removed(GameObject& object) {
  for (auto* d : demos_) d->on_object_removed(object);
}

}  // namespace platform::ads
