// The screenshot tour: the whole autoplay with the software renderer saving a picture
// at every key moment, each a real, varied picture of its scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/autoplay/Autoplay.hpp"
#include "game/autoplay/StationPlayers.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "shell/flow/Stations.hpp"
#include "support/GameApp.hpp"

namespace fs = std::filesystem;

// Plays the game through run_autoplay with an SdlScreenshotSink writing into a temporary
// directory, then plays stations that run could not reach in GameApps of their own, with sinks on
// the same directory. The picture checks come after all the runs, so a name may have been saved by
// any of them. Each sink is installed before its autoplay starts, so that the early moments are
// caught too.
TEST(Tour, EveryKeyMomentIsSavedAsAPicture) {
  fs::path dir = fs::temp_directory_path() / ("metro-tour-" + std::to_string(::getpid()));
  // Process ids get reused: pictures left under the same id by an earlier run would satisfy the
  // checks below.
  fs::remove_all(dir);
  test_support::GameApp g;
  g.engine().install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(g.engine(), dir);
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();
  // A station behind one without a player cannot be reached from the map yet: it is
  // toured on its own, started on its scene.
  bool gap = false;
  for (const StationInfo& s : kStationTable) {
    const bool has_player = player_of(s.map_object) != nullptr;
    // Once true, gap stays true. With players for stations 0, 1 and 3 only, it turns true at 2, so
    // only 3 is run alone; 0 and 1 belong to the run above.
    gap = gap || !has_player;
    if (!gap || !has_player) continue;
    const auto& list = g.engine().scene_list();
    int index = 0;
    while (index < static_cast<int>(list.size()) && list.at(static_cast<size_t>(index)).name != s.scene) ++index;
    test_support::GameApp alone(index);
    alone.engine().install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(alone.engine(), dir);
    ASSERT_TRUE(run_autoplay(*alone.app, alone.d())) << s.map_object << "\n" << alone.log_tail();
  }

  for (const char* name : {"loading",
                           "menu",
                           "map",
                           "security_decoration",
                           "security_scanner",
                           "security_bag_scan",
                           "security_inspection",
                           "security_basket_full",
                           "token_machine",
                           "token_given",
                           "ticket_opening",
                           "ticket_passport",
                           "ticket_form",
                           "ticket_payment",
                           "ticket_stamping",
                           "ticket_stamped",
                           "cafe_lost",
                           "cafe_orders",
                           "cafe_brewing",
                           "cafe_served",
                           "cafe_win",
                           "train_cab",
                           "train_lever",
                           "train_strips",
                           "train_ignition",
                           "train_departure",
                           "map_after_stations"}) {
    fs::path file = dir / (std::string(name) + ".png");
    ASSERT_TRUE(fs::exists(file)) << name;
    // File size stands in for variety, since a flat picture compresses to very little as PNG. The
    // ASSERT before it matters: file_size throws on a missing file.
    EXPECT_GT(fs::file_size(file), 20000u) << name << ": a real scene, not a flat colour";
  }
  // A failed ASSERT returns before this line and leaves the pictures on disk to look at.
  fs::remove_all(dir);
}
