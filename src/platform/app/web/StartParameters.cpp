/*
 * Turns the raw address parameters into a start plan, gathering every fault before deciding.
 * Unknown names only add a warning, but a single fault in a known parameter resets the whole plan
 * to its defaults.
 */
#include "platform/app/web/StartParameters.hpp"

namespace platform::web {

namespace {

// Plain decimal digits only ("+3", " 3", "3x" and "-1" are not numbers here).
std::optional<int> whole_number(const std::string& text, int max) {
  // Nine digits at most keep n within an int: 999999999 still fits. Leading zeros are accepted, so
  // "007" is 7.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > max) return std::nullopt;
  return n;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

StartPlan plan_start(const StartRequest& request, int scene_count) {
  StartPlan plan;
  std::vector<std::string> faults;
  if (request.scene) {
    // With no scenes there is no valid index, so any requested scene is a fault.
    std::optional<int> n = scene_count > 0 ? whole_number(*request.scene, scene_count - 1) : std::nullopt;
    if (n) plan.scene = *n;
    else
      faults.push_back("scene " + quoted(*request.scene) + " is no build index of this game (0 to " +
                       std::to_string(scene_count - 1) + ")");
  }
  if (request.autoplay) {
    // A bare "?autoplay" means 1. "0" parses as a number but is refused by the test below, since 0
    // in the plan stands for no autoplay.
    std::optional<int> n = request.autoplay->empty() ? 1 : whole_number(*request.autoplay, kMaxAutoplaySpeed);
    if (n && *n > 0) plan.autoplay_speed = *n;
    else
      faults.push_back("autoplay " + quoted(*request.autoplay) + " is not a frame step from 1 to " +
                       std::to_string(kMaxAutoplaySpeed));
  }
  if (request.settings) {
    if (request.settings_fetched) plan.use_settings = true;
    else faults.push_back("the settings " + quoted(*request.settings) + " could not be used");
  }
  for (const std::string& name : request.others)
    plan.warnings.push_back("start: the address's " + quoted(name) + " means nothing to the game; left alone");

  if (!faults.empty()) {
    for (const std::string& f : faults) plan.warnings.push_back("start: " + f);
    plan.warnings.push_back("start: starting the plain game at the loading scene instead");
    // Valid parts are dropped too: "?scene=2&autoplay=x" starts at scene 0.
    plan.scene = 0;
    plan.autoplay_speed = 0;
    plan.use_settings = false;
  }
  return plan;
}

}  // namespace platform::web
