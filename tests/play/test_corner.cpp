// The grown-ups' corner as a parent uses it: past the gate from the menu's cog (and,
// after a wrong answer, the gate's shut card counting down until it asks again), music
// and sounds switched at once and kept for the next run, a start over only after its
// confirmation, and the demo ads' page only with the demo backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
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

// A wrong answer, then the cog again at once: the card shows it is shut (a clock, the
// seconds left, greyed keys that take no tap) and, when the wait ends, asks; the right
// answer opens the corner. METRO_SHOTS=DIR keeps the shut card's and the corner's pictures.
TEST(GrownUpsCorner, AskedDuringTheWaitTheGateShowsTheSecondsLeftThenAsks) {
  const char* keep = std::getenv("METRO_SHOTS");
  const auto dir = keep ? std::filesystem::path(keep) : test_support::fresh_prefs_dir();
  Corner c(test_support::fresh_prefs_dir());
  auto& sink = c.e().install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(c.e(), dir);
  auto& gate = *parental_gate(c.e());
  c.g.d().tap_object("GrownUps");
  ASSERT_TRUE(test_support::answer_gate(c.g.d(), false));
  EXPECT_FALSE(gate.showing());

  c.g.d().tap_object("GrownUps");
  ASSERT_TRUE(gate.shut());
  EXPECT_EQ(test_support::wait_on_screen(c.e()), static_cast<int>(GateCode::kFirstWait));
  EXPECT_TRUE(test_support::keys_greyed(c.e()));
  EXPECT_FALSE(test_support::code_on_screen(c.e()));
  c.g.d().frames(2);
  sink.capture("parental_gate_shut");
  // A child's taps on the greyed pad and the card: nothing, and nothing reaches the menu.
  for (int digit : {3, 1, 4, 1, 5}) test_support::tap_gate_key(c.g.d(), digit);
  EXPECT_TRUE(gate.shut());
  EXPECT_FALSE(c.shown("GrownUpsPanel"));
  ASSERT_TRUE(c.g.d().run_until([&] { return !gate.shut(); }, GateCode::kFirstWait + 1));
  ASSERT_TRUE(gate.showing());
  EXPECT_FALSE(test_support::wait_on_screen(c.e()));
  ASSERT_TRUE(test_support::answer_gate(c.g.d(), true));
  EXPECT_TRUE(c.shown("GrownUpsPanel")) << c.g.log_tail();
  c.g.d().frames(2);
  sink.capture("grown_ups_corner");
  EXPECT_TRUE(std::filesystem::exists(dir / "parental_gate_shut.png"));
  if (!keep) std::filesystem::remove_all(dir);
}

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
    // "Back to the game" in the middle when alone, else beside the demo ads' button.
    const float close_x = c.e().scene().find("CornerClose").local_position().x;
    EXPECT_FLOAT_EQ(close_x, demo ? -c.e().scene().find("DemoAdsOpen").local_position().x : 0.0f) << backend;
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
