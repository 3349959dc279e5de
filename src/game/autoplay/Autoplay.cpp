#include "game/autoplay/Autoplay.hpp"

#include <string>

#include "game/autoplay/MapPlay.hpp"
#include "game/autoplay/StationPlay.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ScreenshotSink.hpp"

namespace {

struct Station {
  const char* name;  // its object on the map
  int scene;
  bool (*play)(PlayContext&);
};

constexpr Station kStations[] = {{"SecurtyCheck", 3, play_security_station}, {"Token", 4, play_token_station},
                               {"SimulationTrain", 7, play_train_station}};

// From the station's first frame until the map is back.
bool play_station(PlayContext& play, const Station& s) {
  platform::Engine& e = play.driver.engine();
  e.log().info(std::string("autoplay: station ") + s.name);
  if (!s.play(play)) {
    e.log().error(std::string("autoplay: stuck in ") + s.name);
    return false;
  }
  return wait_for_map(play);
}

// Lit on the map: the stations before it are all built and completed.
bool open_on_map(platform::Engine& e, const char* name) {
  platform::GameObject* o = e.scene().find_any(name);
  auto* collider = o ? o->get<platform::BoxCollider>() : nullptr;
  return collider && collider->enabled();
}

bool finished(PlayContext& play) {
  play.shot("map_after_stations");
  play.driver.engine().log().info("autoplay: every built station completed");
  return true;
}

}  // namespace

bool run_autoplay(platform::Application& app, platform::HeadlessDriver& driver) {
  platform::Engine& e = app.engine();
  PlayContext play{driver, [&e](const std::string& name) {
                     if (auto* sink = e.try_system<platform::ScreenshotSink>()) sink->capture(name);
                   }};
  // Started on a station (--scene N): that station alone.
  for (const Station& s : kStations)
    if (app.options().first_scene == s.scene) return play_station(play, s) && finished(play);

  if (!reach_map(play)) return false;
  for (const Station& s : kStations) {
    if (!open_on_map(e, s.name)) {
      e.log().info(std::string("autoplay: ") + s.name + " is not open yet");
      break;
    }
    if (!launch_station(play, s.name) || !play_station(play, s)) return false;
  }
  return finished(play);
}
