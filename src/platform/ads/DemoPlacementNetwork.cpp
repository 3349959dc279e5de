/*
 * Moves each placement name through two sets. A cache request holds it in caching_ until the
 * latency has passed, a successful load puts it in cached_, and a show takes it out again. The
 * outcomes go to the subscribed listeners through emit().
 */
#include "platform/ads/DemoPlacementNetwork.hpp"

namespace platform::ads {

void DemoPlacementNetwork::configure(const std::string& app_id, const std::string& app_signature,
                                     const AdRequest& request) {
  // Identifiers are never logged.
  log(std::string("configured") + (app_id.empty() || app_signature.empty() ? " without an app id" : ""));
  log_request("session", request);
}

void DemoPlacementNetwork::cache_interstitial(const std::string& placement) {
  // insert().second is false while a request for this placement is waiting, so repeated calls
  // share one load and one event.
  if (cached_.count(placement) || !caching_.insert(placement).second) return;
  log_request("cache " + placement, AdRequest{});
  after_latency([this, placement] {
    caching_.erase(placement);
    std::string failure = load_failure();
    if (!failure.empty()) {
      emit({PlacementEventKind::FailToLoad, PlacementUnit::Interstitial, placement, failure});
      return;
    }
    cached_.insert(placement);
    emit({PlacementEventKind::Cache, PlacementUnit::Interstitial, placement, ""});
  });
}

void DemoPlacementNetwork::show_interstitial(const std::string& placement) {
  if (!cached_.count(placement) || showing()) return;
  // A listener's refusal comes before the erase, so the ad stays cached for a later show.
  if (!may_display(PlacementUnit::Interstitial, placement)) return;
  cached_.erase(placement);
  const bool shown = open_screen(
      next_content(AdScreen::Kind::Card),
      [this, placement](AdScreen::End) {
        // Dismiss goes out before Close, however the screen ended.
        emit({PlacementEventKind::Dismiss, PlacementUnit::Interstitial, placement, ""});
        emit({PlacementEventKind::Close, PlacementUnit::Interstitial, placement, ""});
      },
      [this, placement] {
        emit({PlacementEventKind::Click, PlacementUnit::Interstitial, placement, ""});
      });
  if (shown) emit({PlacementEventKind::Display, PlacementUnit::Interstitial, placement, ""});
}

}  // namespace platform::ads
