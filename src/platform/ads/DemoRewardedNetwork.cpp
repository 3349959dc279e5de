/*
 * Tracks a rewarded video and a plain interstitial, each loaded after the latency and spent by one
 * show, and reports their progress as strings to the listener object. Both use the one screen of
 * the base class, so neither can be shown while the other is up. The interstitial preloads its
 * successor when it ends; the video waits for the next load call.
 */
#include "platform/ads/DemoRewardedNetwork.hpp"

#include "platform/engine/Engine.hpp"

namespace platform::ads {

void DemoRewardedNetwork::initialise(const AdRequest& request) {
  log(std::string("initialised") + (has_key_ ? "" : " without an SDK key"));
  log_request("rewarded", request);
}

void DemoRewardedNetwork::load_rewarded_interstitial() {
  // Counted before the test below, so calls made while loading or already loaded count too.
  ++loads_;
  if (loading_ || rewarded_loaded_) return;
  loading_ = true;
  log_request("load", AdRequest{});
  after_latency([this] {
    loading_ = false;
    if (!load_failure().empty()) {
      send("LOADFAILED");
      return;
    }
    rewarded_loaded_ = true;
    send("LOADEDINTER");
  });
}

void DemoRewardedNetwork::preload_interstitial() {
  log_request("preload", AdRequest{});
  // Sends no event; a failed preload also clears a flag set by an earlier one.
  after_latency([this] { interstitial_loaded_ = load_failure().empty(); });
}

bool DemoRewardedNetwork::show_rewarded() {
  if (!rewarded_loaded_ || showing()) return false;
  rewarded_loaded_ = false;
  open_screen(next_content(AdScreen::Kind::Video), [this](AdScreen::End end) {
    // The reward goes out before the stop event; a skipped or failed video sends only the latter.
    if (end == AdScreen::End::Finished) send("REWARDAPPROVEDINFO|" + std::to_string(kRewardAmount));
    send("VIDEOSTOPPED");
  });
  send("VIDEOBEGAN");
  return true;
}

bool DemoRewardedNetwork::show_interstitial() {
  if (!interstitial_loaded_ || showing()) return false;
  interstitial_loaded_ = false;
  open_screen(next_content(AdScreen::Kind::Card), [this](AdScreen::End) {
    send("HIDDENINTER");
    preload_interstitial();
  });
  send("DISPLAYEDINTER");
  return true;
}

// With no listener named or found, the event is dropped, not kept for later.
void DemoRewardedNetwork::send(const std::string& ev) {
  if (listener_.empty()) return;
  GameObject* target = engine_.scene().find_any(listener_);
  if (!target) return;
  for (auto* receiver : target->get_all<AdEventReceiver>())
    engine_.guard(nullptr, "onAdEventReceived", [&] { receiver->onAdEventReceived(ev); });
}

}  // namespace platform::ads
