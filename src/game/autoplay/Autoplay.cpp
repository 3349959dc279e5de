#include "game/autoplay/Autoplay.hpp"

#include <string>

#include "game/autoplay/MapPlay.hpp"
#include "game/autoplay/StationPlay.hpp"
#include "platform/render/ScreenshotSink.hpp"

bool run_autoplay(platform::Application& app, platform::HeadlessDriver& driver) {
  platform::Engine& e = app.engine();
  PlayContext play{driver, [&e](const std::string& name) {
                     if (auto* sink = e.try_system<platform::ScreenshotSink>()) sink->capture(name);
                   }};
  struct Station {
    const char* name;
    int scene;
    bool (*play)(PlayContext&);
  };
  const Station stations[] = {{"SecurtyCheck", 3, play_security_station}, {"Token", 4, play_token_station}};
  // Started on a station (--scene N): that station alone, from its first frame to the map.
  for (const Station& s : stations) {
    if (app.options().first_scene != s.scene) continue;
    e.log().info(std::string("autoplay: station ") + s.name);
    if (!s.play(play)) {
      e.log().error(std::string("autoplay: stuck in ") + s.name);
      return false;
    }
    if (!wait_for_map(play)) return false;
    play.shot("map_after_stations");
    e.log().info("autoplay: every built station completed");
    return true;
  }

  if (!reach_map(play)) return false;
  for (const Station& s : stations) {
    e.log().info(std::string("autoplay: station ") + s.name);
    if (!launch_station(play, s.name)) return false;
    if (!s.play(play)) {
      e.log().error(std::string("autoplay: stuck in ") + s.name);
      return false;
    }
    if (!wait_for_map(play)) return false;
  }
  play.shot("map_after_stations");
  e.log().info("autoplay: every built station completed");
  return true;
}
