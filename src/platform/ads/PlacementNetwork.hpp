// The placement network: interstitials addressed by a placement name (has, cache,
// show), with events for display, dismiss, close, click, cache and failure, and the
// question whether a unit may be displayed, for each kind of unit.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/AdRequest.hpp"

namespace platform::ads {

enum class PlacementUnit { Interstitial, MoreApps, RewardedVideo, InPlay };
enum class PlacementEventKind { Display, Dismiss, Close, Click, Cache, FailToLoad };

struct PlacementEvent {
  PlacementEventKind kind;
  PlacementUnit unit = PlacementUnit::Interstitial;
  std::string placement;
  std::string error;  // FailToLoad only
};

class PlacementListener {
 public:
  virtual ~PlacementListener() = default;
  virtual void on_placement_event(const PlacementEvent& event) = 0;
  // Asked before a unit is shown; false keeps it off the screen.
  virtual bool should_display(PlacementUnit unit, const std::string& placement) = 0;
};

class PlacementNetwork {
 public:
  virtual ~PlacementNetwork() = default;
  virtual void configure(const std::string& app_id, const std::string& app_signature, const AdRequest& request) = 0;
  virtual bool has_interstitial(const std::string& placement) = 0;
  virtual void cache_interstitial(const std::string& placement) = 0;
  virtual void show_interstitial(const std::string& placement) = 0;

  void subscribe(PlacementListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
  }
  void unsubscribe(PlacementListener& l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &l), listeners_.end());
  }

 protected:
  void emit(const PlacementEvent& event) {
    std::vector<PlacementListener*> copy = listeners_;  // a handler may unsubscribe
    for (auto* l : copy) l->on_placement_event(event);
  }
  // Every listener must agree; with none the unit is shown.
  bool may_display(PlacementUnit unit, const std::string& placement) {
    std::vector<PlacementListener*> copy = listeners_;
    for (auto* l : copy)
      if (!l->should_display(unit, placement)) return false;
    return true;
  }

 private:
  std::vector<PlacementListener*> listeners_;
};

}  // namespace platform::ads
