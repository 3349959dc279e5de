// Outside links: which addresses open, and the parental gate in front of them, played
// by tapping what is drawn on screen.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "platform/engine/Settings.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiText.hpp"
#include "shell/gate/GateControls.hpp"
#include "shell/gate/ParentalGate.hpp"
#include "support/Gate.hpp"
#include "support/GateTaps.hpp"
#include "support/TestEngine.hpp"
#include "support/WavWriter.hpp"

using namespace platform;

namespace {

struct LinkTest : ::testing::Test {
  test_support::TestEngine t;
  Settings settings;
  void SetUp() override {
    t.engine.set_settings(&settings);
    register_gate_controls_once();
    install_parental_gate(t.engine);
  }
  void register_gate_controls_once() {
    Registry r(t.engine.types());
    register_gate_controls(r);
  }
  UrlOpener& opener() { return t.engine.system<UrlOpener>(); }
  LinkGate& door() { return t.engine.system<LinkGate>(); }
  ParentalGate& gate() { return *parental_gate(t.engine); }
  bool showing() { return gate().showing(); }
  // Real seconds pass (a wrong answer's wait).
  void wait(double seconds) { t.frames(static_cast<int>(seconds * 60) + 2); }

  std::vector<DrawItem> texts() {
    std::vector<DrawItem> out;
    for (auto& item : build_draw_list(t.engine).ui)
      if (item.kind == DrawItem::Kind::Text) out.push_back(item);
    return out;
  }
  bool answer(bool right) { return test_support::answer_gate(t.driver, right); }
};

TEST_F(LinkTest, OnlyWebAndStoreAddressesOpenAndTheyPassVerbatim) {
  test_support::TempDir dir("links_test");
  const std::string marker = (dir.path / "ran").string();
  const std::string shelly =
      "https://example.org/a;touch " + marker + "|sh&$(touch " + marker + ")`touch " + marker + "`'\"><";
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
  settings.set("parental_gate", "false");
  for (const Case& c : cases) {
    size_t before = opener().opened().size();
    t.engine.log().clear();
    bool opened = false;
    door().open_link(c.url, [&] { opened = true; });
    EXPECT_EQ(opened, c.opens) << c.url;
    if (c.opens) {
      ASSERT_EQ(opener().opened().size(), before + 1) << c.url;
      EXPECT_EQ(opener().opened().back(), c.url);
    } else {
      EXPECT_EQ(opener().opened().size(), before) << c.url;
      EXPECT_TRUE(t.engine.log().mentions("UrlOpener: refused to open")) << c.url;
    }
  }
  // A refused address is logged with its control characters escaped: no forged line, no
  // terminal colour.
  t.engine.log().clear();
  door().open_link("https://example.org/\x1b[31mred\nopened link https://evil.example");
  ASSERT_EQ(t.engine.log().lines().size(), 1u);
  EXPECT_EQ(t.engine.log().lines().front().text.find_first_of("\x1b\n"), std::string::npos);
  EXPECT_TRUE(t.engine.log().mentions("https://example.org/\\x1b[31mred\\x0aopened link"));

  auto& recorded = dynamic_cast<RecordingUrlLauncher&>(opener().launcher()).launched;
  EXPECT_EQ(recorded, opener().opened());
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(LinkTest, WrongAnswerShutsTheGateForAWhileRightAnswerOpensOnce) {
  door().open_link("https://example.org/privacy");
  t.frames(1);
  ASSERT_TRUE(showing());
  EXPECT_TRUE(opener().opened().empty());
  auto code = test_support::code_on_screen(t.engine);
  ASSERT_TRUE(code);
  EXPECT_EQ(std::vector<int>(gate().code().code().begin(), gate().code().code().end()), *code);

  // A tap on the card between its keys changes nothing; right digits but one do not pass.
  t.driver.tap({0, -2.55f});
  EXPECT_TRUE(showing());
  for (int i = 0; i + 1 < GateCode::kDigits; ++i) test_support::tap_gate_key(t.driver, code->at(i));
  EXPECT_TRUE(showing());
  EXPECT_TRUE(opener().opened().empty());
  test_support::tap_gate_key(t.driver, (code->back() + 1) % 10);
  t.frames(1);
  EXPECT_FALSE(showing());
  EXPECT_EQ(t.scene().try_find("ParentalGate"), nullptr);
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(t.engine.log().contains("parental gate closed: wrong answer"));

  // Shut for a while: asked again, the card comes up shut, its keys greyed and taking no
  // press, the seconds left counting down in place of the question; when the wait is
  // over it asks by itself, from the code's first digit. Each wrong answer in a row
  // waits longer; the cross closes a shut card without making the wait longer.
  const struct {
    int wait;
  } waits[] = {{static_cast<int>(GateCode::kFirstWait)}, {static_cast<int>(GateCode::kFirstWait * 2)}};
  for (const auto& w : waits) {
    SCOPED_TRACE(w.wait);
    door().open_link("https://example.org/privacy");
    t.frames(1);
    ASSERT_TRUE(gate().shut());
    EXPECT_TRUE(t.engine.log().mentions("parental gate shut for")) << w.wait;
    EXPECT_FALSE(test_support::code_on_screen(t.engine));
    EXPECT_TRUE(test_support::keys_greyed(t.engine));
    EXPECT_EQ(test_support::wait_on_screen(t.engine), w.wait);
    for (int digit = 0; digit <= 9; ++digit) test_support::tap_gate_key(t.driver, digit);
    t.driver.tap({0, -2.55f});
    EXPECT_TRUE(gate().shut());
    wait(1);
    EXPECT_EQ(test_support::wait_on_screen(t.engine), w.wait - 1);
    test_support::tap_gate_key(t.driver, 1);
    t.driver.tap(t.driver.point_of("GateCross"));
    EXPECT_FALSE(showing());
    door().open_link("https://example.org/privacy");
    t.frames(1);
    EXPECT_EQ(test_support::wait_on_screen(t.engine), w.wait - 1);
    wait(w.wait - 2);
    ASSERT_TRUE(gate().shut());
    EXPECT_EQ(test_support::wait_on_screen(t.engine), 1);
    wait(1);
    ASSERT_TRUE(showing());
    EXPECT_FALSE(gate().shut());
    EXPECT_FALSE(test_support::wait_on_screen(t.engine));
    EXPECT_FALSE(test_support::keys_greyed(t.engine));
    ASSERT_TRUE(test_support::code_on_screen(t.engine));
    EXPECT_EQ(gate().code().entered(), 0);
    EXPECT_TRUE(opener().opened().empty());
    if (w.wait == GateCode::kFirstWait) {
      ASSERT_TRUE(answer(false));
      t.frames(1);
      EXPECT_FALSE(showing());
    }
  }
  const Vec2 key = t.driver.point_of("GateKey1");
  ASSERT_TRUE(answer(true));
  t.driver.tap(key);  // the gate is gone: nothing there to pass again
  t.frames(2);
  EXPECT_EQ(opener().opened(), std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_FALSE(showing());
  // A pass ends the waits: the next wrong answer waits the first wait again.
  door().open_link("https://example.org/privacy");
  t.frames(1);
  ASSERT_TRUE(answer(false));
  wait(GateCode::kFirstWait);
  door().open_link("https://example.org/privacy");
  EXPECT_TRUE(showing());
}

// The engine's generator starts the same every launch; the gate's code must not.
TEST(GateCodes, EachLaunchAsksAnotherCode) {
  std::set<std::vector<int>> codes;
  for (int launch = 0; launch < 8; ++launch) {
    test_support::TestEngine t;
    Settings settings;
    t.engine.set_settings(&settings);
    Registry r(t.engine.types());
    register_gate_controls(r);
    install_parental_gate(t.engine);
    t.engine.system<LinkGate>().open_link("https://example.org/privacy");
    t.frames(1);
    auto code = test_support::code_on_screen(t.engine);
    ASSERT_TRUE(code);
    codes.insert(*code);
  }
  // Eight draws of 100,000 codes: a repeat is a one-in-3,500 chance, all alike impossible.
  EXPECT_GE(codes.size(), 7u);
}

TEST(GateCodes, RandomTapsRarelyPass) {
  // Far from the measurement in bench_gate, enough to see a gate that a few lucky taps
  // or a missing wait would open. Seeded, so it never flakes.
  const struct {
    const char* model;
    test_support::Taps taps;
    int most;
  } cases[] = {
      {"every tap on a key, the gate asked again at once", {}, 2},
      {"taps anywhere", {5, 30, 0.11, 0.33, 0.02}, 0},
  };
  for (const auto& c : cases) {
    std::mt19937_64 random(7);
    int passed = 0;
    for (int i = 0; i < 10000; ++i) passed += test_support::taps_pass_gate(c.taps, random);
    EXPECT_LE(passed, c.most) << c.model;
  }
  // And a code tapped right passes at once, a wrong one not even after the wait.
  std::mt19937_64 random(3);
  GateCode code([&](uint32_t bound) { return static_cast<uint32_t>(random() % bound); });
  ASSERT_TRUE(code.begin(0));
  for (int i = 0; i + 1 < GateCode::kDigits; ++i) EXPECT_EQ(code.press(code.code().at(i), 0), GateCode::Press::More);
  EXPECT_EQ(code.press(code.code().back(), 0), GateCode::Press::Passed);
  EXPECT_EQ(code.press(code.code().front(), 0), GateCode::Press::Ignored);
}

TEST_F(LinkTest, GateSitsAboveTheGameAndItsUiAndTakesTheirTaps) {
  struct Counter : Behaviour {
    int taps = 0;
    void on_release() override { ++taps; }
  };
  GameObject& game_button = t.scene().create("Play");
  game_button.set_position({0, -1.1f, 0});
  game_button.add<Sprite>().order = 500;
  game_button.get<Sprite>()->size = {12, 8};
  game_button.add<BoxCollider>();
  Counter& counter = game_button.add<Counter>();

  // A UI text of the scene, drawn before the gate's.
  t.scene().create("Score").add<UiText>().text = "Score 3";

  int passed = 0;
  gate().ask([&] { ++passed; });
  gate().ask([&] { passed += 100; });  // a second tap on the link while it shows: ignored
  t.frames(1);
  auto shown = texts();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().text, "Score 3");
  t.driver.tap({0, -2.55f});  // the card, below the keys
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(counter.taps, 0);
  EXPECT_EQ(passed, 1);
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
  game.add<Sprite>().size = {12, 8};
  game.add<BoxCollider>();
  Under& under = game.add<Under>();

  const struct {
    const char* how;
    std::function<void()> close;
  } ways[] = {
      {"cross",
       [&] {
         t.driver.tap(ui_frame::to_world(t.engine, {3.35f, 2.35f}));
       }},
      {"tap outside",
       [&] {
         t.driver.tap({-5.5f, 3.5f});
       }},
      {"back key",
       [&] {
         t.driver.hold_back(true);
         t.frames(3);
       }},
  };
  for (const auto& way : ways) {
    door().open_link("https://example.org/privacy");
    t.frames(1);
    ASSERT_TRUE(showing()) << way.how;
    t.engine.log().clear();
    way.close();
    t.frames(1);
    EXPECT_FALSE(showing()) << way.how;
    EXPECT_EQ(t.scene().try_find("ParentalGate"), nullptr) << way.how;
    EXPECT_TRUE(t.engine.log().mentions("parental gate closed")) << way.how;
  }
  EXPECT_TRUE(opener().opened().empty());
  EXPECT_EQ(under.taps, 0);
  // The hold that closed the gate is spent until the key is let go; the next one counts.
  EXPECT_EQ(under.back_frames, 0);
  t.driver.hold_back(false);
  t.driver.hold_back(true);
  EXPECT_GT(under.back_frames, 0);
}

TEST_F(LinkTest, GateSwitchedOffPassesAtOnce) {
  settings.set("parental_gate", "false");
  settings.set("privacy_url", "https://example.org/privacy");
  door().open_link_setting("privacy_url");
  EXPECT_FALSE(showing());
  EXPECT_EQ(opener().opened(), std::vector<std::string>{"https://example.org/privacy"});
  // A refused address stays refused with the gate off too.
  door().open_link("file:///etc/passwd");
  EXPECT_EQ(opener().opened().size(), 1u);
  door().open_link_setting("no_such_url");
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
    e.scene().find("More").add<BoxCollider>();
  });
  t.engine.load_scene_now(0);
  t.driver.tap_object("More");
  ASSERT_TRUE(showing());

  // The gate goes with the scene it was asked in; its request is dropped.
  t.engine.load_scene(0);
  t.frames(2);
  EXPECT_FALSE(showing());
  EXPECT_EQ(t.scene().try_find("ParentalGate"), nullptr);
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(opener().opened().empty());

  t.driver.tap_object("More");
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(opener().opened(), std::vector<std::string>{"https://example.org/games"});
}

TEST(LinkSettings, TheBuildShipsWithTheGateOnAndOpenableAddresses) {
  Settings s;
  Log log;
  s.merge_file(std::filesystem::path(METRO_ASSET_DIR) / "settings.yaml", log);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(s.get_bool("parental_gate", false));
  for (const char* key : {"privacy_url", "more_games_url", "store_url", "facebook_url"})
    EXPECT_TRUE(UrlOpener::allowed(s.get_string(key))) << key;
}

}  // namespace

namespace {

// A gate whose screen cannot be read fails shut: nothing shows, nothing opens.
TEST_F(LinkTest, AGateWhoseScreenDoesNotLoadOpensNothing) {
  test_support::TempDir dir("gate_screen");
  const struct {
    const char* name;
    const char* text;
  } screens[] = {
      {"broken", "version: 1\nobjects:\n  - name: ParentalGate\n    components:\n      - NoSuchThing: {}\n"},
      {"without its root", "version: 1\nobjects:\n  - name: SomethingElse\n"},
  };
  for (const auto& s : screens) {
    std::ofstream(dir.path / "parental_gate.yaml") << s.text;
    t.engine.set_scene_list({{"here", dir.path / "here.yaml"}}, [](Engine&, const SceneEntry&) {});
    door().open_link("https://example.org/privacy");
    t.frames(1);
    EXPECT_FALSE(showing()) << s.name;
    EXPECT_EQ(t.scene().try_find("ParentalGate"), nullptr) << s.name;
    EXPECT_EQ(t.scene().try_find("SomethingElse"), nullptr) << s.name;
    EXPECT_TRUE(t.engine.log().mentions("did not load; the link stays shut")) << s.name;
    EXPECT_TRUE(opener().opened().empty()) << s.name;
  }
}

}  // namespace
