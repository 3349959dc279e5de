/*
 * Joins the placement network while enabled, logs its events and stops the game around
 * interstitials. on_enable() subscribes and remembers the network in subscribed_; on_disable()
 * leaves that same network and forgets it. In between, events arrive in on_placement_event() and
 * display questions in should_display().
 */
#include "promo/PlacementAdListeners.hpp"

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/audio/AudioSystem.hpp"

using platform::ads::PlacementEventKind;
using platform::ads::PlacementUnit;

namespace {

const char* unit_name(PlacementUnit unit) {
  switch (unit) {
    case PlacementUnit::MoreApps: return "MoreApps";
    case PlacementUnit::RewardedVideo: return "RewardedVideo";
    case PlacementUnit::InPlay: return "InPlay";
    // Shares the default, so a value outside the enum still gets a name and not a null pointer,
    // which std::string could not take.
    case PlacementUnit::Interstitial:
    default: return "Interstitial";
  }
}

const char* event_name(PlacementEventKind kind) {
  switch (kind) {
    case PlacementEventKind::Display: return "didDisplay";
    case PlacementEventKind::Dismiss: return "didDismiss";
    case PlacementEventKind::Close: return "didClose";
    case PlacementEventKind::Click: return "didClick";
    case PlacementEventKind::Cache: return "didCache";
    case PlacementEventKind::FailToLoad:
    default: return "didFailToLoad";
  }
}

}  // namespace

void PlacementAdListeners::on_enable() {
  auto* ads = engine().try_system<platform::ads::AdNetworks>();
  if (!ads) return;
  subscribed_ = &ads->placement();
  ads->placement().subscribe(*this);
}

void PlacementAdListeners::on_disable() {
  auto* ads = engine().try_system<platform::ads::AdNetworks>();
  // Only from the network it joined (tests swap networks).
  platform::ads::PlacementNetwork* joined = subscribed_;
  // The remembered pointer is only compared until it proves to be the current network, so one that
  // has been replaced is not dereferenced.
  if (joined && ads && joined == &ads->placement()) joined->unsubscribe(*this);
  subscribed_ = nullptr;
}

void PlacementAdListeners::on_placement_event(const platform::ads::PlacementEvent& event) {
  // Event part first, then unit: a shown interstitial gives "didDisplayInterstitial".
  const std::string name = std::string(event_name(event.kind)) + unit_name(event.unit);
  if (event.kind == PlacementEventKind::FailToLoad) {
    engine().log().info(name + ": " + event.error + " at location " + event.placement);
  } else {
    engine().log().info(name + ": " + event.placement);
  }
  // The other units are done once logged; only interstitials touch the clock and the audio.
  if (event.unit != PlacementUnit::Interstitial) return;
  auto pause = [this](bool paused) {
    engine().clock().set_time_scale(paused ? 0.0f : 1.0f);
    if (auto* audio = engine().try_system<platform::AudioSystem>()) audio->set_paused(paused);
  };
  if (event.kind == PlacementEventKind::Display) pause(true);
  // Either event resumes the game; if both arrive, the second sets the same values again.
  if (event.kind == PlacementEventKind::Dismiss || event.kind == PlacementEventKind::Close) pause(false);
}

bool PlacementAdListeners::should_display(PlacementUnit unit, const std::string& placement) {
  engine().log().info(std::string("shouldDisplay") + unit_name(unit) + ": " + placement);
  return true;
}
