// The placement network's events while its object is active: a log line for each,
// yes to every display question, and the game paused while an interstitial is up.
#pragma once
#include <string>

#include "platform/ads/PlacementNetwork.hpp"
#include "platform/core/Unshared.hpp"
#include "platform/engine/Behaviour.hpp"

class PlacementAdListeners : public platform::Behaviour, public platform::ads::PlacementListener {
 public:
  void on_enable() override;
  void on_disable() override;

  void on_placement_event(const platform::ads::PlacementEvent& event) override;
  bool should_display(platform::ads::PlacementUnit unit, const std::string& placement) override;

 private:
  // The network this instance joined; a copy joins on its own.
  platform::Unshared<platform::ads::PlacementNetwork*> subscribed_ = nullptr;
};
