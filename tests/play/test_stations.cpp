// The station table against the map scene, and the recipe for a new station followed
// for a throw-away sixth one (a copy of the token counter) in an asset folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "game/autoplay/StationPlayers.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/ui/UiText.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/flow/Stations.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<platform::GameObject*> map_buttons(platform::Engine& e) {
  std::vector<platform::GameObject*> out;
  for (platform::GameObject* child : e.scene().find("floor").children())
    if (child->get<platform::TapButton>()) out.push_back(child);
  return out;
}

bool lit(platform::Engine& e, const char* name) {
  platform::GameObject* o = e.scene().find_any(name);
  auto* collider = o ? o->get<platform::BoxCollider>() : nullptr;
  auto* sprite = o ? o->get<platform::Sprite>() : nullptr;
  return collider && collider->enabled() && sprite && sprite->opacity() > 0.99f;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// Replaces every `from` in text; the fixture fails loudly when a pattern went missing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  EXPECT_NE(text.find(from), std::string::npos) << from;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The map scene and the table the engine runs agree: one button per row in order, its
// tap launches its own row, its label is the row's, every row but the last unlocks one.
void expect_map_matches_table(test_support::GameApp& g, const fs::path& assets = METRO_ASSET_DIR) {
  platform::Engine& e = g.engine();
  const auto rows = stations(e);
  const auto buttons = map_buttons(e);
  ASSERT_EQ(buttons.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].map_object);
    EXPECT_EQ(buttons[i]->name(), rows[i].map_object);
    const platform::Binding& tap = buttons[i]->need<platform::TapButton>().on_tap;
    EXPECT_EQ(tap.op, "SelectionBtn");
    ASSERT_TRUE(std::holds_alternative<int>(tap.arg));
    EXPECT_EQ(std::get<int>(tap.arg), static_cast<int>(i + 1));
    EXPECT_EQ(buttons[i]->need_child(std::string(rows[i].map_object) + " label").need<platform::UiText>().text,
              rows[i].label);
    EXPECT_GE(test_support::scene_index(rows[i].scene, assets), 0) << "its scene is in build.yaml";
    if (i + 1 < rows.size()) {
      EXPECT_NE(rows[i].unlock_key, nullptr) << "the next station could never unlock";
    }
  }
}

// The recipe of docs/ARCHITECTURE.md for a sixth station, by copying the token counter.
struct SixthStation {
  fs::path assets = fs::temp_directory_path() / ("metro-sixth-" + std::to_string(::getpid()));
  std::vector<StationInfo> rows{kStationTable.begin(), kStationTable.end()};

  SixthStation() {
    fs::remove_all(assets);
    fs::copy(METRO_ASSET_DIR, assets, fs::copy_options::recursive);
    const fs::path scenes = assets / "scenes";
    // Its scene file, listed in build.yaml.
    fs::copy_file(scenes / "4_token.yaml", scenes / "8_sixth.yaml");
    write_text(scenes / "build.yaml", read_text(scenes / "build.yaml") + "  - {name: sixth, file: 8_sixth.yaml}\n");
    // Its button on the map's strip, after the train's.
    std::string map = read_text(scenes / "2_selection.yaml");
    const size_t from = map.find("      - name: \"Token\"");
    const size_t to = map.find("      - name: \"Ticketoffice\"");
    EXPECT_TRUE(from != std::string::npos && to != std::string::npos);
    std::string button = map.substr(from, to - from);
    button = replaced(button, "text: \"Tokens\"", "text: \"Sixth\"");
    button = replaced(button, "\"Token", "\"Sixth");
    button = replaced(button, "arg: 2}", "arg: 6}");
    button = replaced(button, "position: [-4, 0.3]", "position: [12, 0.3]");
    const size_t after_train = map.find("  - name: Adds");
    map.insert(after_train, button);
    write_text(scenes / "2_selection.yaml", map);
    // Its row in the station table.
    rows.push_back({"Sixth", "sixth", "Sixth", nullptr, true});
  }
  ~SixthStation() { fs::remove_all(assets); }

  std::function<void(platform::AppOptions&)> options() {
    return [this](platform::AppOptions& o) {
      o.asset_dir = assets;
      auto install = o.install_game;
      o.install_game = [this, install](platform::Engine& e) {
        install(e);
        e.install<StationList>(rows);
      };
    };
  }
};

}  // namespace

TEST(Stations, TheMapSceneHasOneButtonPerRowOfTheTable) {
  test_support::GameApp g(test_support::scene_index(scenes::kMap));
  g.d().frames(3);
  expect_map_matches_table(g);
}

// Started on the map (as --scene N allows), the scripted player finds the strip there
// and launches the first station, with no menu to wait for.
TEST(Stations, TheScriptedPlayerStartedOnTheMapNeedsNoMenu) {
  test_support::GameApp g(test_support::scene_index(scenes::kMap));
  PlayContext play{g.d()};
  ASSERT_TRUE(reach_map(play)) << g.log_tail();
  ASSERT_TRUE(launch_station(play, kStationTable.front().map_object)) << g.log_tail();
  EXPECT_TRUE(g.d().run_until([&] { return at_station(g.engine()); }, 10)) << g.log_tail();
}

TEST(Stations, ASixthStationAppearsOnTheMapUnlocksAfterTheTrainAndPlays) {
  SixthStation sixth;
  test_support::GameApp g(0, test_support::fresh_prefs_dir(), true, {}, sixth.options());
  platform::Engine& e = g.engine();
  // Every station up to the cafe finished: the train is lit, the sixth not yet.
  for (size_t i = 0; i + 1 < kStationTable.size(); ++i) g.store().set_int(kStationTable[i].unlock_key, 1);
  PlayContext play{g.d()};
  ASSERT_TRUE(reach_map(play)) << g.log_tail();
  EXPECT_EQ(g.app->scene_errors(), 0);
  expect_map_matches_table(g, sixth.assets);
  EXPECT_TRUE(lit(e, "SimulationTrain"));
  EXPECT_FALSE(lit(e, "Sixth"));
  // While the strip is held, none of its buttons takes a press, the new one included.
  g.d().press({0, -3.2f});
  g.d().move({-1, -3.2f});
  g.d().frames(2);
  for (platform::GameObject* button : map_buttons(e))
    EXPECT_FALSE(button->need<platform::TapButton>().enabled()) << button->name();
  g.d().release({-1, -3.2f});
  g.d().frames(2);
  for (platform::GameObject* button : map_buttons(e))
    EXPECT_TRUE(button->need<platform::TapButton>().enabled()) << button->name();

  ASSERT_TRUE(launch_station(play, "SimulationTrain")) << g.log_tail();
  ASSERT_TRUE(player_of("SimulationTrain")(play)) << g.log_tail();
  ASSERT_TRUE(wait_for_map(play)) << g.log_tail();
  EXPECT_TRUE(lit(e, "Sixth")) << "the train's key unlocks the station after it";

  // Pressable at the far end of the strip, and played by the token counter's player.
  ASSERT_TRUE(launch_station(play, "Sixth")) << g.log_tail();
  EXPECT_TRUE(in_scene(e, "sixth"));
  ASSERT_TRUE(player_of("Token")(play)) << g.log_tail();
  ASSERT_TRUE(wait_for_map(play)) << g.log_tail();
  EXPECT_EQ(g.app->scene_errors(), 0);
}
