// The whole game in the order of the map, from a fresh install: every station played
// with real input, each launched from the map once the one before it is finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/Autoplay.hpp"
#include "game/autoplay/StationPlayers.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/flow/SelectionScript.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"

namespace {

// Pressable and opaque on the map.
bool lit(test_support::GameApp& g, const char* station) {
  platform::GameObject* o = g.engine().scene().find_any(station);
  if (!o) return false;
  auto* collider = o->get<platform::BoxCollider>();
  auto* sprite = o->get<platform::Sprite>();
  return collider && collider->enabled() && sprite && sprite->opacity() > 0.99f;
}

std::string lit_stations(test_support::GameApp& g) {
  std::string out;
  for (const StationInfo& s : kStationTable)
    if (lit(g, s.map_object)) out += std::string(out.empty() ? "" : " ") + s.map_object;
  return out;
}

// The stations up to index last, as lit_stations writes them.
std::string first_stations(size_t last) {
  std::string out;
  for (size_t i = 0; i <= last && i < kStationTable.size(); ++i)
    out += std::string(out.empty() ? "" : " ") + kStationTable.at(i).map_object;
  return out;
}

}  // namespace

TEST(WholeGame, AutoplayPlaysEveryStationInMapOrderAndLightsThemAll) {
  test_support::GameApp g;
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();
  EXPECT_TRUE(in_scene(g.engine(), scenes::kMap));
  EXPECT_EQ(g.app->scene_errors(), 0);
  EXPECT_EQ(lit_stations(g), first_stations(kStationTable.size() - 1));
  std::string order;
  for (const auto& line : g.engine().log().infos())
    if (line.rfind("autoplay: station ", 0) == 0) order += line.substr(18) + " ";
  std::string expected;
  for (const StationInfo& s : kStationTable) expected += std::string(s.map_object) + " ";
  EXPECT_EQ(order, expected);
}

// One run through the stations in map order; after each one the keys so far are in the
// store, and a restart (a new process on the same store, started on the map) lights
// exactly the stations they open. The run itself goes on with its own game state.
TEST(WholeGame, UnlockKeysAppearOneByOneAndARestartAfterEachStationShowsThemLit) {
  auto prefs = test_support::fresh_prefs_dir();
  test_support::GameApp g(0, prefs);
  PlayContext play{g.d()};
  ASSERT_TRUE(reach_map(play)) << g.log_tail();
  EXPECT_EQ(lit_stations(g), first_stations(0));
  for (size_t i = 0; i < kStationTable.size(); ++i) {
    const StationInfo& s = kStationTable.at(i);
    SCOPED_TRACE(s.map_object);
    ASSERT_TRUE(launch_station(play, s.map_object)) << g.log_tail();
    ASSERT_TRUE(player_of(s.map_object)(play)) << g.log_tail();
    ASSERT_TRUE(wait_for_map(play)) << g.log_tail();
    for (size_t j = 0; j < kStationTable.size(); ++j) {
      const char* key = kStationTable.at(j).unlock_key;
      if (key) {
        EXPECT_EQ(g.store().get_int(key), j <= i ? 1 : 0) << key;
      }
    }
    EXPECT_EQ(lit_stations(g), first_stations(i + 1));

    GameManager run = GameManager::Instance();
    bool map_seen = SelectionScript::flagS;
    {
      test_support::GameApp restarted(test_support::scene_index(scenes::kMap), prefs);
      restarted.d().frames(3);
      EXPECT_EQ(lit_stations(restarted), first_stations(i + 1)) << "after a restart";
    }
    GameManager::Instance() = run;
    SelectionScript::flagS = map_seen;
  }
}

// The autoplay plays to the end however it starts: on any station's scene (the ticket
// office first sends the player to the token counter), and past the rating popup a
// stored promotion document puts over the menu.
TEST(WholeGame, AutoplayPlaysToTheEndFromEveryStartAndPastTheRatingPopup) {
  struct Case {
    std::string what;
    int scene;
    bool rating_popup;
  };
  std::vector<Case> cases = {{"from the loading screen, the rating popup stored", 0, true}};
  {
    test_support::GameApp probe;
    const auto& list = probe.engine().scene_list();
    for (const StationInfo& s : kStationTable)
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == s.scene) cases.push_back({std::string("on ") + s.scene, static_cast<int>(i), false});
    probe.app.reset();
    std::filesystem::remove_all(probe.prefs);
  }
  ASSERT_EQ(cases.size(), kStationTable.size() + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto prefs = test_support::fresh_prefs_dir();
    if (c.rating_popup) {
      platform::Log log;
      platform::PreferenceStore(prefs / "preferences.store", log).set_string("CanshowCustomPopup", "YES");
    }
    test_support::GameApp g(c.scene, prefs);
    AutoplaySummary summary;
    EXPECT_TRUE(run_autoplay(*g.app, g.d(), &summary)) << g.log_tail();
    EXPECT_TRUE(in_scene(g.engine(), scenes::kMap));
    EXPECT_EQ(summary.finished, summary.played);
    // The ticket office started alone plays the token counter on to the map.
    const bool sent_on = c.what == std::string("on ") + station("Ticketoffice").scene;
    EXPECT_EQ(summary.played, c.scene == 0 ? static_cast<int>(kStationTable.size()) : sent_on ? 2 : 1);
    EXPECT_EQ(g.engine().log().contains("Value : YES"), c.rating_popup);
    std::error_code ec;
    std::filesystem::remove_all(prefs, ec);
  }
}
