#include "shell/autoplay/MapPlay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "shell/flow/Stations.hpp"

namespace {

bool fail(PlayContext& play, const std::string& what) {
  play.driver.engine().log().error("autoplay: " + what);
  return false;
}

bool strip_ready(platform::Engine& e) {
  if (!in_scene(e, scenes::kMap)) return false;
  platform::GameObject* floor = e.scene().find_any("floor");
  auto* collider = floor ? floor->get<platform::BoxCollider>() : nullptr;
  // On a later visit the strip is draggable while it still slides in; a drag then
  // would be undone by the slide.
  auto* slide = floor ? floor->get<platform::Animator>() : nullptr;
  return collider && collider->enabled() && (!slide || !slide->playing());
}

}  // namespace

bool in_scene(platform::Engine& e, std::string_view name) {
  return !e.load_pending() && e.current_scene() >= 0 && e.current_scene_name() == name;
}

bool at_station(platform::Engine& e) { return !e.load_pending() && current_station(e); }

bool reach_map(PlayContext& play, const std::function<bool()>& in_menu) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  d.frames(20);
  // Started on the map itself (--scene N): no loading or menu on the way.
  if (in_scene(e, scenes::kMap)) {
    if (!wait_for_map(play)) return false;
    play.shot("map");
    return true;
  }
  play.shot("loading");
  if (!d.run_until([&] { return in_scene(e, scenes::kMenu); }, 10)) return fail(play, "the menu never came");
  d.seconds(0.8);
  play.shot("menu");
  if (in_menu && !in_menu()) return fail(play, "stuck in the menu");
  // A stored promotion document may show the rating popup: a child closes it first.
  if (platform::GameObject* close = e.scene().try_find("RatingClose"); close && close->active_in_hierarchy()) {
    d.tap_object("RatingClose");
    d.frames(5);
  }
  d.tap_object("Play");
  if (!wait_for_map(play)) return false;
  play.shot("map");
  return true;
}

bool wait_for_map(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  if (!d.run_until([&] { return strip_ready(d.engine()); }, 10)) return fail(play, "the map never became draggable");
  d.frames(10);
  return true;
}

bool launch_station(PlayContext& play, const std::string& station) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  // Slide with a real drag on an empty part of the strip, so the station sits centred.
  platform::GameObject& target = e.scene().find(station);
  float shift = -target.position().x;
  if (std::fabs(shift) > 0.5f) {
    // Centred on the middle of the screen: presses count only inside the design frame,
    // and the far stations need a stroke of nearly its whole width.
    // The strip stops at its end anyway, so a stroke cut at the frame's edges still
    // brings the far stations in.
    constexpr float kEdge = 5.8f;
    platform::Vec2 from{std::clamp(-shift / 2.0f, -kEdge, kEdge), -3.2f};
    d.drag(from, {std::clamp(from.x + shift, -kEdge, kEdge), from.y}, 30);
    d.frames(5);
  }
  int before = e.current_scene();
  d.tap_object(station);
  if (!d.run_until([&] { return e.current_scene() != before && !e.load_pending(); }, 5))
    return fail(play, "pressing " + station + " opened nothing");
  return true;
}
