#include "game/autoplay/Autoplay.hpp"

#include <cmath>
#include <string>

#include "game/autoplay/AdPlay.hpp"
#include "game/autoplay/StationPlayers.hpp"
#include "platform/render/ScreenshotSink.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/autoplay/PlayContext.hpp"
#include "shell/flow/Stations.hpp"

namespace {

// From the station's first frame until the map is back.
bool play_station(PlayContext& play, const StationInfo& s, StationPlayer player, AutoplaySummary& summary) {
  platform::Engine& e = play.driver.engine();
  e.log().info(std::string("autoplay: station ") + s.map_object);
  ++summary.played;
  const double began = e.clock().time();
  if (!player(play)) {
    e.log().error(std::string("autoplay: stuck in ") + s.map_object);
    return false;
  }
  ++summary.finished;
  // Game seconds, to set beside the hint-following player's.
  e.log().info(std::string("autoplay: ") + s.map_object + " took " +
               std::to_string(static_cast<int>(std::lround(e.clock().time() - began))) + " s");
  // A station may send the player to another one first (the ticket office, before the
  // token counter was played): that one is played on to the map.
  for (const StationInfo& next : stations(e))
    if (next.scene != s.scene && in_scene(e, next.scene))
      if (StationPlayer next_player = player_of(next.map_object)) return play_station(play, next, next_player, summary);
  return wait_for_map(play);
}

bool finished(PlayContext& play) {
  // Once the strip has slid to the station to play next.
  play.driver.seconds(1.5);
  play.shot("map_after_stations");
  play.driver.engine().log().info("autoplay: every built station completed");
  return true;
}

}  // namespace

bool run_autoplay(platform::Application& app, platform::HeadlessDriver& driver, AutoplaySummary* summary) {
  AutoplaySummary unused;
  AutoplaySummary& counts = summary ? *summary : unused;
  platform::Engine& e = app.engine();
  PlayContext play{driver, [&e](const std::string& name) {
                     if (auto* sink = e.try_system<platform::ScreenshotSink>()) sink->capture(name);
                   }};
  // With the demo ad networks, every full-screen ad met on the way is closed.
  AdCloser ads(play);
  // Started on a station (--scene N): that station alone.
  const auto& list = e.scene_list();
  const int first = app.options().first_scene;
  for (const StationInfo& s : stations(e)) {
    StationPlayer player = player_of(s.map_object);
    if (player && first >= 0 && first < static_cast<int>(list.size()) &&
        list.at(static_cast<size_t>(first)).name == s.scene)
      return play_station(play, s, player, counts) && finished(play);
  }

  if (!reach_map(play, [&ads] { return ads.meet_menu_ad(); })) return false;
  // In map order, as far as the stations have players.
  for (const StationInfo& s : stations(e)) {
    StationPlayer player = player_of(s.map_object);
    if (!player) break;
    if (!launch_station(play, s.map_object) || !play_station(play, s, player, counts)) return false;
  }
  return finished(play);
}
