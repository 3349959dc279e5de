/*
 * Reacts to the rewarded network's event strings and keeps an ad loaded. start() sets the network
 * up and registers the object's name for events; onAdEventReceived then grants rewards, switches
 * the master volume or schedules a reload through retry().
 */
#include "promo/AdEventListener.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "promo/ShowAds.hpp"

namespace {

// Null when the engine runs without ad networks; callers then do nothing.
platform::ads::RewardedNetwork* network(platform::Engine& e) {
  auto* ads = e.try_system<platform::ads::AdNetworks>();
  return ads ? &ads->rewarded() : nullptr;
}

void master_volume(platform::Engine& e, float v) {
  if (auto* audio = e.try_system<platform::AudioSystem>()) audio->set_master_volume(v);
}

}  // namespace

void AdEventListener::start() {
  scene().make_persistent(object());
  auto* net = network(engine());
  if (!net) return;
  net->set_sdk_key(sdkKey);
  net->initialise(platform::ads::AdRequest{});
  net->load_rewarded_interstitial();
  net->set_listener(object().name());
  net->preload_interstitial();
}

void AdEventListener::load() {
  if (auto* net = network(engine())) net->load_rewarded_interstitial();
}

double AdEventListener::reward_amount(const std::string& ev) {
  size_t bar = ev.find('|');
  if (bar == std::string::npos) return 0;
  size_t end = ev.find('|', bar + 1);
  // Takes the text between the first and second bar: "X|5|y" gives 5, while "X|5y" and "X|" give
  // 0.
  std::string field = ev.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
  char* stop = nullptr;
  double v = std::strtod(field.c_str(), &stop);
  // strtod also accepts "inf" and "nan", which the finite check turns into 0.
  return field.empty() || *stop != '\0' || !std::isfinite(v) ? 0 : v;
}

void AdEventListener::onAdEventReceived(const std::string& ev) {
  // Searched for within the string because an amount may follow; the other events must match
  // whole.
  if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
    engine().preferences().set_string("a", "rewarded ad is called");
    last_amount_ = reward_amount(ev);
    ShowAds::GrantReward(engine());
    load();
  } else if (ev == "DISPLAYEDINTER" || ev == "VIDEOBEGAN") {
    master_volume(engine(), 0);
  } else if (ev == "HIDDENINTER" || ev == "VIDEOSTOPPED") {
    master_volume(engine(), 1);
  } else if (ev == "LOADFAILED") {
    retry();
  } else if (ev == "LOADEDINTER") {
    retry_wait_ = kFirstRetry;
  }
}

void AdEventListener::retry() {
  // One retry waits at a time; failures meanwhile only lengthen the next wait.
  if (retry_pending_) return;
  retry_pending_ = true;
  const double wait = retry_wait_;
  // Successive waits are 1, 2, 4, 8, 16, 32, then 60, since 64 is capped. LOADEDINTER goes back to
  // 1.
  retry_wait_ = std::min(retry_wait_ * 2, kLongestRetry);
  engine().log().info("rewarded ad failed to load; trying again in " + std::to_string(static_cast<int>(wait)) + " s");
  invoke(
      wait,
      [this] {
        // Cleared before loading, so a failure reported during load() can schedule the next retry.
        retry_pending_ = false;
        load();
      },
      "retry load");
}
