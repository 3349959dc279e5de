// Outside links: which addresses open, and the parental gate in front of them, played
// by tapping what is drawn on screen.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/engine/Settings.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/net/ParentalGate.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiText.hpp"
#include "support/TestEngine.hpp"
#include "support/WavWriter.hpp"

using namespace platform;

namespace {

// Follows a link from the request to the launcher: the gate shows a sum, a tap on the right number
// hands the address to UrlOpener, and UrlOpener either launches it or logs a refusal. The fixture
// finds the sum and the numbers in the draw list and taps their world points, so a test passes the
// gate by what is drawn. The lookups work only while the gate is up, so spots needed later must be
// read before it closes. Opened addresses add up over a test.
struct LinkTest : ::testing::Test {
  test_support::TestEngine t;
  Settings settings;
  // The engine is given a pointer, so values a test sets later still count; the test with the gate
  // switched off relies on this.
  void SetUp() override { t.engine.set_settings(&settings); }
  UrlOpener& opener() { return t.engine.system<UrlOpener>(); }
  ParentalGate& gate() { return t.engine.system<ParentalGate>(); }

  // The texts drawn on the UI this frame.
  std::vector<DrawItem> texts() {
    std::vector<DrawItem> out;
    for (auto& item : build_draw_list(t.engine).ui)
      if (item.kind == DrawItem::Kind::Text) out.push_back(item);
    return out;
  }
  // What a grown-up works out from the words on screen.
  int sum_on_screen() {
    for (auto& item : texts()) {
      // The question is told from the number buttons by this word. With the words for 3 and 4
      // around "plus", the loop below adds 3, skips "plus" because no n matches it, adds 4 and
      // returns 7. A '?' left on the last word would keep that word from matching.
      if (item.text.find(" plus ") == std::string::npos) continue;
      std::istringstream words(item.text.substr(0, item.text.size() - 1));  // drop the '?'
      int sum = 0;
      for (std::string w; words >> w;)
        for (int n = 0; n <= 20; ++n)
          if (ParentalGate::number_word(n) == w) sum += n;
      return sum;
    }
    // No question is drawn. A real sum cannot be negative, so callers can tell this from an
    // answer.
    return -1;
  }
  // The world point under the drawn number, or nothing.
  std::optional<Vec2> number_on_screen(int n) {
    // The text must equal the number exactly, so 1 does not match a drawn 12. Item centres are in
    // UI coordinates while the driver taps world points, hence the conversion.
    for (auto& item : texts())
      if (item.text == std::to_string(n)) return ui_frame::to_world(t.engine, item.center);
    return std::nullopt;
  }
  std::optional<Vec2> wrong_number_on_screen(int right) {
    // Takes the first choice that is not the right one. The result is still empty if that number
    // is not drawn.
    for (int c : gate().choices())
      if (c != right) return number_on_screen(c);
    return std::nullopt;
  }
};

TEST_F(LinkTest, OnlyWebAndStoreAddressesOpenAndTheyPassVerbatim) {
  test_support::TempDir dir("links_test");
  const std::string marker = (dir.path / "ran").string();
  // Every touch in this address would create the marker file if a shell ever read the text. The
  // address must open unchanged and the marker must still be absent at the end.
  const std::string shelly = "https://example.org/a;touch " + marker + "|sh&$(touch " + marker + ")`touch " + marker +
                             "`'\"><";
  struct Case {
    std::string url;
    bool opens;
  } cases[] = {
      {"http://example.org", true},
      {"https://example.org/privacy", true},
      {"HTTPS://Example.org/Games", true},
      {"market://details?id=org.example.metro", true},
      {"itms-apps://apps.example.com/app/id123", true},
      {shelly, true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/file", false},
      {"", false},
      {"https:", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https:example.org", false},
      {"mailto:someone@example.org", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"://example.org", false},
      {"https://example.org/\nfile:///etc/passwd", false},
  };
  for (const Case& c : cases) {
    // The opened list grows from case to case, so each case compares with the size before it. The
    // log is cleared so that a refusal has to write its own message and cannot pass on an earlier
    // one.
    size_t before = opener().opened().size();
    t.engine.log().clear();
    EXPECT_EQ(opener().open(c.url), c.opens) << c.url;
    if (c.opens) {
      // ASSERT stops the test here, because back() on an empty list is undefined.
      ASSERT_EQ(opener().opened().size(), before + 1) << c.url;
      EXPECT_EQ(opener().opened().back(), c.url);
    } else {
      EXPECT_EQ(opener().opened().size(), before) << c.url;
      EXPECT_TRUE(t.engine.log().mentions("UrlOpener: refused to open")) << c.url;
    }
  }
  // The cast to a reference throws if another launcher is installed. What reached the launcher
  // must match what the opener noted, in the same order, for the six addresses that open.
  auto& recorded = dynamic_cast<RecordingUrlLauncher&>(opener().launcher()).launched;
  EXPECT_EQ(recorded, opener().opened());
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(LinkTest, WrongAnswerNeverOpensRightAnswerOpensOnce) {
  gate().open_link("https://example.org/privacy");
  t.frames(1);
  ASSERT_TRUE(gate().showing());
  EXPECT_TRUE(opener().opened().empty());
  int right = sum_on_screen();
  EXPECT_EQ(right, gate().answer());
  EXPECT_GE(right, 6);
  ASSERT_EQ(gate().choices().size(), 4u);
  // The right number stands among the four once, so a tap on any other choice is a wrong answer.
  EXPECT_EQ(std::count(gate().choices().begin(), gate().choices().end(), right), 1);

  // A tap on the card between its buttons changes nothing.
  t.driver.tap({0, -2.1f});
  EXPECT_TRUE(gate().showing());

  auto wrong = wrong_number_on_screen(right);
  ASSERT_TRUE(wrong);
  // Read before the wrong tap, since the numbers leave the screen with the gate.
  auto right_spot = number_on_screen(right);
  t.driver.tap(*wrong);
  t.frames(1);
  EXPECT_FALSE(gate().showing());
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(t.scene().try_find("ParentalGate"), nullptr);
  t.driver.tap(*right_spot);  // the gate is gone: nothing there to pass
  EXPECT_TRUE(opener().opened().empty());
  EXPECT_TRUE(t.engine.log().contains("parental gate closed: wrong answer"));

  gate().open_link("https://example.org/privacy");
  t.frames(1);
  // A new request may ask a new sum, so the answer and its spot are read again.
  right = sum_on_screen();
  auto spot = number_on_screen(right);
  ASSERT_TRUE(spot);
  t.driver.tap(*spot);
  // This tap lands where the right number was, and must not open the address a second time.
  t.driver.tap(*spot);
  t.frames(2);
  EXPECT_EQ(opener().opened(), std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_FALSE(gate().showing());
}

TEST_F(LinkTest, GateSitsAboveTheGameAndItsUiAndTakesTheirTaps) {
  struct Counter : Behaviour {
    int taps = 0;
    void on_release() override { ++taps; }
  };
  GameObject& game_button = t.scene().create("Play");
  game_button.set_position({0, -1.1f, 0});
  // A high sprite order and a size of 12 by 8 put the button under the gate's tap points, spanning
  // x from -6 to 6 and y from -5.1 to 2.9. Neither may let it take a tap while the gate shows.
  game_button.add<Sprite>().order = 500;
  game_button.get<Sprite>()->size = {12, 8};
  game_button.add<BoxCollider>();
  Counter& counter = game_button.add<Counter>();

  // A UI text of the scene, drawn before the gate's.
  t.scene().create("Score").add<UiText>().text = "Score 3";

  // The total tells the outcomes apart: 1 means the first request passed once, 100 that the second
  // replaced it, 101 that both ran.
  int passed = 0;
  gate().ask([&] { ++passed; });
  gate().ask([&] { passed += 100; });  // a second tap on the link while it shows: ignored
  t.frames(1);
  auto shown = texts();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().text, "Score 3");
  t.driver.tap({0, -2.1f});  // the card, between the numbers
  t.driver.tap(*number_on_screen(sum_on_screen()));
  EXPECT_EQ(counter.taps, 0);
  EXPECT_EQ(passed, 1);
  // Still on the big button, and with the gate closed the tap reaches it. This shows that the zero
  // above came from the gate and not from a button that cannot be tapped.
  t.driver.tap({5.5f, -3.5f});
  EXPECT_EQ(counter.taps, 1);
}

// Every way out of the task but the right number: nothing opens, and the tap or key
// that closed it reaches nothing under it.
TEST_F(LinkTest, CrossTapOutsideAndBackKeyCloseWithoutOpening) {
  struct Under : Behaviour {
    int taps = 0, back_frames = 0;
    void on_release() override { ++taps; }
    void update() override {
      if (engine().system<InputSystem>().back_key_held()) ++back_frames;
    }
  };
  GameObject& game = t.scene().create("Game");
  // Covers x from -6 to 6 and y from -4 to 4, so the tap outside the card at (-5.5, 3.5) is over
  // this object and would count if it fell through.
  game.add<Sprite>().size = {12, 8};
  game.add<BoxCollider>();
  Under& under = game.add<Under>();

  const struct {
    const char* how;
    std::function<void()> close;
  } ways[] = {
      {"cross", [&] { t.driver.tap(ui_frame::to_world(t.engine, {3.2f, 2.2f})); }},
      {"tap outside", [&] { t.driver.tap({-5.5f, 3.5f}); }},
      {"back key", [&] {
         // The key stays down after this. The extra frames give the game a chance to see the same
         // hold once the gate has closed, and this way stands last so that the held key does not
         // disturb the others.
         t.driver.hold_back(true);
         t.frames(3);
       }},
  };
  for (const auto& way : ways) {
    gate().open_link("https://example.org/privacy");
    t.frames(1);
    ASSERT_TRUE(gate().showing()) << way.how;
    t.engine.log().clear();
    way.close();
    t.frames(1);
    EXPECT_FALSE(gate().showing()) << way.how;
    EXPECT_EQ(t.scene().try_find("ParentalGate"), nullptr) << way.how;
    EXPECT_TRUE(t.engine.log().mentions("parental gate closed")) << way.how;
  }
  EXPECT_TRUE(opener().opened().empty());
  EXPECT_EQ(under.taps, 0);
  // The hold that closed the gate is spent until the key is let go; the next one counts.
  EXPECT_EQ(under.back_frames, 0);
  t.driver.hold_back(false);
  // No frames call follows, so hold_back itself has to run at least one frame for the count to
  // rise.
  t.driver.hold_back(true);
  EXPECT_GT(under.back_frames, 0);
}

TEST_F(LinkTest, GateSwitchedOffPassesAtOnce) {
  settings.set("parental_gate", "false");
  settings.set("privacy_url", "https://example.org/privacy");
  // With the gate off the address opens inside this call, with no frame needed.
  gate().open_link_setting("privacy_url");
  EXPECT_FALSE(gate().showing());
  EXPECT_EQ(opener().opened(), std::vector<std::string>{"https://example.org/privacy"});
  // A refused address stays refused with the gate off too.
  gate().open_link("file:///etc/passwd");
  EXPECT_EQ(opener().opened().size(), 1u);
  gate().open_link_setting("no_such_url");
  EXPECT_TRUE(t.engine.log().mentions("no address in the setting 'no_such_url'"));
}

TEST_F(LinkTest, SceneLinkGoesThroughTheGateAndAnUnloadDropsIt) {
  settings.set("more_games_url", "https://example.org/games");
  const std::string scene_text = R"(version: 1
objects:
  - name: More
    position: [4, 3]
    components:
      - Sprite: {image: art/btn_more, size: [1.2, 1.2]}
      - OutsideLink: {setting: more_games_url}
      - TapButton: {on_tap: {target: More, op: Open}}
)";
  t.engine.set_scene_list({{"links", "links.yaml"}}, [&](Engine& e, const SceneEntry&) {
    auto result = load_scene_text(e, scene_text, "links.yaml");
    EXPECT_TRUE(result.ok()) << result.report();
    // The scene text gives More no collider, so the loader adds one for taps to hit. It runs on
    // each load, so the reloaded More has one too.
    e.scene().find("More").add<BoxCollider>();
  });
  t.engine.load_scene_now(0);
  t.driver.tap_object("More");
  ASSERT_TRUE(gate().showing());

  // The gate goes with the scene it was asked in; its request is dropped.
  t.engine.load_scene(0);
  t.frames(2);
  EXPECT_FALSE(gate().showing());
  EXPECT_EQ(t.scene().try_find("ParentalGate"), nullptr);
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(opener().opened().empty());

  t.driver.tap_object("More");
  t.driver.tap(*number_on_screen(sum_on_screen()));
  // One address, not two: the request dropped by the reload must not come back when the new one
  // passes.
  EXPECT_EQ(opener().opened(), std::vector<std::string>{"https://example.org/games"});
}

TEST(LinkSettings, TheBuildShipsWithTheGateOnAndOpenableAddresses) {
  Settings s;
  Log log;
  s.merge_file(std::filesystem::path(METRO_ASSET_DIR) / "settings.yaml", log);
  EXPECT_TRUE(log.lines().empty());
  // The fallback is false, so a settings file without this key fails the test.
  EXPECT_TRUE(s.get_bool("parental_gate", false));
  for (const char* key : {"privacy_url", "more_games_url", "store_url", "facebook_url"}) EXPECT_TRUE(UrlOpener::allowed(s.get_string(key))) << key;
}

}  // namespace
