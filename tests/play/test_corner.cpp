// The grown-ups' corner as a parent uses it: past the gate from the menu's cog, music
// and sounds switched at once and kept for the next run, a start over only after its
// confirmation, and the demo ads' page only with the demo backend.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/ui/UiText.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/gate/ParentalGate.hpp"
#include "support/Gate.hpp"
#include "support/GameApp.hpp"

namespace {

constexpr int kMenuScene = 1;

struct Corner {
  test_support::GameApp g;
  explicit Corner(std::filesystem::path prefs, std::map<std::string, std::string> settings = {})
      : g(0, std::move(prefs), true, with_gate(std::move(settings))) {
    EXPECT_TRUE(g.run_until_scene(kMenuScene)) << g.log_tail();
    g.d().seconds(0.5);
  }
  static std::map<std::string, std::string> with_gate(std::map<std::string, std::string> s) {
    s["parental_gate"] = "true";
    return s;
  }
  platform::Engine& e() { return g.engine(); }
  bool shown(const char* name) {
    platform::GameObject* o = e().scene().try_find(name);
    return o && o->active_in_hierarchy();
  }
  std::string text(const char* name) { return e().scene().find(name).need<platform::UiText>().text; }
  void open() {
    g.d().tap_object("GrownUps");
    ASSERT_FALSE(shown("GrownUpsPanel"));
    ASSERT_TRUE(test_support::answer_gate(g.d(), true));
    ASSERT_TRUE(shown("GrownUpsPanel")) << g.log_tail();
  }
  // The backend's volume of the looping music, which plays from the loading scene on.
  float music_volume() {
    auto& mixer = dynamic_cast<platform::HeadlessMixer&>(e().system<platform::AudioSystem>().backend());
    for (platform::Sound* s : e().scene().live_components<platform::Sound>())
      if (s->music && s->voice() != 0) return mixer.voice_volume(s->voice());
    return -1;
  }
};

TEST(GrownUpsCorner, MusicAndSoundsSwitchAtOnceAndStaySwitchedNextRun) {
  auto prefs = test_support::fresh_prefs_dir();
  {
    Corner c(prefs);
    ASSERT_GT(c.music_volume(), 0);
    c.open();
    EXPECT_EQ(c.text("MusicToggle label"), "Music: on");
    c.g.d().tap_object("MusicToggle");
    EXPECT_EQ(c.text("MusicToggle label"), "Music: off");
    EXPECT_EQ(c.music_volume(), 0);
    auto& audio = c.e().system<platform::AudioSystem>();
    EXPECT_FALSE(audio.music_on());
    EXPECT_TRUE(audio.sounds_on());
    c.g.d().tap_object("SoundsToggle");
    EXPECT_EQ(c.text("SoundsToggle label"), "Sounds: off");
    EXPECT_FALSE(audio.sounds_on());
  }
  {
    Corner c(prefs);
    auto& audio = c.e().system<platform::AudioSystem>();
    EXPECT_FALSE(audio.music_on());
    EXPECT_FALSE(audio.sounds_on());
    EXPECT_EQ(c.music_volume(), 0);
    c.open();
    EXPECT_EQ(c.text("MusicToggle label"), "Music: off");
    c.g.d().tap_object("MusicToggle");
    EXPECT_GT(c.music_volume(), 0);
  }
  Corner c(prefs);
  EXPECT_TRUE(c.e().system<platform::AudioSystem>().music_on());
  EXPECT_FALSE(c.e().system<platform::AudioSystem>().sounds_on());
}

TEST(GrownUpsCorner, StartOverAsksFirstThenLocksTheStationsAgain) {
  auto prefs = test_support::fresh_prefs_dir();
  Corner c(prefs);
  auto& store = c.e().preferences();
  for (const StationInfo& s : kStationTable)
    if (s.unlock_key) store.set_int(s.unlock_key, 1);
  store.set_int("coincollected", 1000);
  store.set_int("AlreadyRated", 1);
  c.open();
  c.g.d().tap_object("StartOver");
  ASSERT_TRUE(c.shown("StartOverConfirm"));
  c.g.d().tap_object("StartOverNo");
  EXPECT_FALSE(c.shown("StartOverConfirm"));
  EXPECT_EQ(store.get_int(kStationTable.front().unlock_key), 1);
  // The confirmation covers the corner's buttons: a tap on "Privacy policy" under it does nothing.
  c.g.d().tap_object("StartOver");
  c.g.d().tap_object("PrivacyPolicy");
  EXPECT_FALSE(parental_gate(c.e())->showing());
  c.g.d().tap_object("StartOverYes");
  EXPECT_FALSE(c.shown("StartOverConfirm"));
  for (const StationInfo& s : kStationTable) {
    if (!s.unlock_key) continue;
    EXPECT_EQ(store.get_int(s.unlock_key), 0) << s.unlock_key;
  }
  EXPECT_EQ(store.get_int("coincollected"), 0);
  EXPECT_EQ(store.get_int("AlreadyRated"), 1);
  EXPECT_FALSE(c.text("CornerNote").empty());
  c.g.d().tap_object("CornerClose");
  EXPECT_FALSE(c.shown("GrownUpsPanel"));
}

TEST(GrownUpsCorner, TheDemoAdsPageOnlyWithTheDemoBackend) {
  for (const char* backend : {"none", "demo"}) {
    Corner c(test_support::fresh_prefs_dir(), {{"ads_backend", backend}, {"ads_placement_backend", "none"}});
    c.open();
    const bool demo = std::string(backend) == "demo";
    EXPECT_EQ(c.shown("DemoAdsOpen"), demo) << backend;
    EXPECT_FALSE(c.shown("Canvas")) << backend;
    if (!demo) continue;
    c.g.d().tap_object("DemoAdsOpen");
    EXPECT_TRUE(c.shown("Canvas"));
    c.g.d().tap_object("DemoAdsClose");
    EXPECT_FALSE(c.shown("Canvas"));
    EXPECT_TRUE(c.shown("GrownUpsPanel"));
  }
}

}  // namespace
