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
  if (!reach_map(play)) return false;

  struct Station {
    const char* name;
    bool (*play)(PlayContext&);
  };
  const Station stations[] = {{"SecurtyCheck", play_security_station}, {"Token", play_token_station}};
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
