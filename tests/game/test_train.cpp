// The train cab played headless on its real scene: the route map, the lever, the switch
// strips, the ignition and the departure, with taps, drags and the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteMask.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/train/Drag4.hpp"
#include "stations/train/HandleManage.hpp"
#include "stations/train/TainScript.hpp"
#include "stations/train/TrainPlay.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

using namespace train;

using platform::Animator;
using platform::GameObject;
using platform::ShinyEffect;
using platform::TapButton;
using namespace train_play;

namespace {

const int kTrainScene = test_support::scene_index(station("SimulationTrain").scene);
const int kMapScene = test_support::scene_index(scenes::kMap);

// The counters as an earlier visit left them.
struct Left {
  // Seeds GameManager::Handle, the count of lever presses, before the scene starts. A nonzero
  // value shows whether the cab resets it.
  int handle = 0;
  // Seeds Stripss, which counts presses on the strips, not distinct strips.
  int strips = 0;
};

// The helpers look objects up by name on every call instead of keeping pointers, because the cab
// removes components and closes panels while a test runs.
struct Cab : test_support::GameApp {
  // Initialised after the GameApp base has been constructed, so d() already has a running app
  // behind it.
  PlayContext play{d()};
  // new_run_with is evaluated as a constructor argument, so the game state is reset and seeded
  // before GameApp starts the scene. Seeding in the constructor body would come after the base had
  // been built.
  explicit Cab(Left left = {}) : GameApp(kTrainScene, test_support::fresh_prefs_dir(), new_run_with(left)) {}

  // GameManager is one shared instance that outlives a single Cab, so without the resets the
  // counters of one test would carry over into the next.
  static bool new_run_with(Left left) {
    GameManager::reset_for_tests();
    SelectionScript::reset_for_tests();
    GameManager::Instance().Handle = left.handle;
    GameManager::Instance().Stripss = left.strips;
    return false;  // already a new run
  }

  platform::Scene& s() { return engine().scene(); }
  GameObject& obj(const std::string& name) { return s().find(name); }
  // Tells whether the scene lookup finds the object, not whether its picture is drawn: Map1 can be
  // looked up and queried while its sprite is still invisible.
  bool shown(const std::string& name) { return s().try_find(name) != nullptr; }
  std::string picture(const std::string& name) { return obj(name).need<platform::Sprite>().image.id; }
  bool button_on(const std::string& name) { return obj(name).need<TapButton>().enabled(); }
  // A missing animator counts as not animating, since used controls lose theirs. False therefore
  // covers both disabled and removed; tests that care which one check get<Animator>() against
  // nullptr as well.
  bool animating(const std::string& name) {
    auto* a = obj(name).get<Animator>();
    return a && a->enabled();
  }
  // Tolerates a missing effect for the same reason: the ignition's ShinyEffect is gone after
  // departure.
  bool shining(const std::string& name) {
    auto* e = obj(name).get<ShinyEffect>();
    return e && e->enabled();
  }
  bool playing(const std::string& sound) { return obj(sound).need<platform::Sound>().is_playing(); }
  float scale_of(const std::string& name) { return obj(name).local_scale().x; }
  bool mask_on(const std::string& strip) { return obj(strip).need<platform::SpriteMask>().enabled(); }
  GameManager& gm() { return GameManager::Instance(); }
  // Holds the key until the map is the current scene, then lets go so that it does not stay
  // pressed in whatever scene is loaded next. ASSERT_TRUE needs a function returning void and, on
  // failure, leaves only this helper.
  void back_to_map() {
    d().hold_back(true);
    ASSERT_TRUE(run_until_scene(kMapScene));
    d().hold_back(false);
  }
  // Looks for the store's file itself rather than for one key, so a write of any key to it fails
  // the check. This works because each Cab gets a fresh prefs directory.
  bool no_key_written() { return !std::filesystem::exists(store().path()); }
};

// Control name -> which of its three parts are on.
struct Parts {
  bool button, animator, shiny;
  // Compares all three flags, so one EXPECT_EQ checks the whole state of a control.
  friend bool operator==(const Parts&, const Parts&) = default;
};
// Lets GoogleTest print the three flags by name when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Parts& p) {
  return os << "{button " << p.button << ", animator " << p.animator << ", shiny " << p.shiny << "}";
}
// The button is read with need and the other two parts with get, so a control has to keep its
// TapButton even after its animator or shine has been removed.
Parts parts(Cab& t, const std::string& name) { return {t.button_on(name), t.animating(name), t.shining(name)}; }

constexpr Parts kAsleep{false, false, false};
constexpr Parts kAwake{true, true, true};
// Same values as kAsleep; the two names only mark whether a control has not been woken yet or is
// finished. Where the difference matters, the tests also check that the animator was removed.
constexpr Parts kUsed{false, false, false};

}  // namespace

// Plays the whole cab in its required order: route map, lever, strips, ignition, handle, map.
// After each stage it checks that the finished control is used up and the next one awake.
TEST(TrainCab, ChildDrivesTheTrainOutFromTheOpeningToTheMap) {
  // Starts with 7 and 3 left over, so the zeros expected after the first frame can only come from
  // the scene's own reset.
  Cab t(Left{7, 3});
  ASSERT_EQ(t.app->scene_errors(), 0) << t.log_tail();
  t.d().frames(1);
  EXPECT_EQ(t.gm().Handle, 0);
  EXPECT_EQ(t.gm().Stripss, 0);
  for (const char* c : {"HandlePortion", "StipPortion", "BtnOf", "handle"}) EXPECT_EQ(parts(t, c), kAsleep) << c;
  EXPECT_FALSE(t.button_on("Map1"));

  ASSERT_TRUE(open(t.play)) << t.log_tail();
  EXPECT_TRUE(t.animating("Indi1"));
  EXPECT_FALSE(t.animating("Indi2"));
  EXPECT_FALSE(t.obj("Map1").need<platform::Sprite>().visible);

  ASSERT_TRUE(set_route(t.play)) << t.log_tail();
  EXPECT_FALSE(t.shown("Indi1"));
  EXPECT_FALSE(t.shown("Indi2"));
  EXPECT_FALSE(t.button_on("Map1"));
  EXPECT_FALSE(t.button_on("Map2"));
  EXPECT_TRUE(t.obj("Map1").need<platform::Sprite>().visible);
  EXPECT_TRUE(t.obj("Map2").need<platform::Sprite>().visible);
  EXPECT_EQ(parts(t, "HandlePortion"), kAwake);

  ASSERT_TRUE(work_lever(t.play)) << t.log_tail();
  // work_lever without a count makes the five presses that let "next" grow.
  EXPECT_EQ(t.gm().Handle, 5);
  EXPECT_EQ(parts(t, "HandlePortion"), kUsed);
  EXPECT_EQ(t.obj("HandlePortion").get<Animator>(), nullptr);  // removed for good
  ASSERT_TRUE(close_lever(t.play)) << t.log_tail();
  EXPECT_FALSE(t.shown("LeverPanel"));
  EXPECT_EQ(parts(t, "StipPortion"), kAwake);
  EXPECT_TRUE(t.playing("Fantastic"));

  ASSERT_TRUE(open_strips(t.play)) << t.log_tail();
  EXPECT_EQ(parts(t, "StipPortion"), kUsed);
  EXPECT_EQ(t.obj("StipPortion").get<Animator>(), nullptr);
  // Four slides are enough to finish the panel, so Button3 is left out on purpose and must stay
  // dark. The target 3.5 lies beyond the rail, which is why each strip is then expected exactly at
  // kMaxX.
  for (const char* strip : {"Button2", "Button4", "Button5", "Button1"}) ASSERT_TRUE(slide_strip(t.play, strip, 3.5f));
  EXPECT_EQ(t.gm().Stripss, 4);
  for (const char* strip : {"Button1", "Button2", "Button4", "Button5"}) {
    EXPECT_FLOAT_EQ(t.obj(strip).position().x, Drag4::kMaxX) << strip;
    EXPECT_TRUE(t.mask_on(strip)) << strip;
  }
  EXPECT_FALSE(t.mask_on("Button3"));
  ASSERT_TRUE(close_strips(t.play)) << t.log_tail();
  EXPECT_FALSE(t.shown("StripPanel"));
  EXPECT_TRUE(t.playing("Nice work"));
  EXPECT_EQ(parts(t, "BtnOf"), kAwake);

  ASSERT_TRUE(depart(t.play)) << t.log_tail();
  // The ignition never shines again and keeps its animator, disabled.
  EXPECT_EQ(parts(t, "BtnOf"), (Parts{false, false, false}));
  EXPECT_EQ(t.obj("BtnOf").get<ShinyEffect>(), nullptr);
  EXPECT_NE(t.obj("BtnOf").get<Animator>(), nullptr);
  EXPECT_EQ(t.picture("BtnOf"), "art/cab_ignition_on");
  EXPECT_EQ(t.picture("Light1"), "art/cab_lamp_on");
  EXPECT_EQ(t.picture("Light2"), "art/cab_lamp_on");
  EXPECT_EQ(parts(t, "handle"), kUsed);
  EXPECT_EQ(t.obj("handle").get<Animator>(), nullptr);
  EXPECT_FLOAT_EQ(t.obj("handle").position().y, -2.43f);
  // The gauges and the tunnel move, the train sounds.
  EXPECT_TRUE(t.obj("Meter").child(0).need<Animator>().enabled());
  EXPECT_TRUE(t.obj("Meter1").child(0).need<Animator>().enabled());
  // Only asks that the needle has moved away from 70, not where it is, because its animation is
  // still running.
  EXPECT_NE(t.obj("Meter").child(0).local_rotation(), 70.0f);
  EXPECT_TRUE(t.animating("bg4"));
  EXPECT_GT(t.obj("bg4").local_scale().x, 1.0f);
  EXPECT_TRUE(t.playing("TrainSound1"));

  // The star opens the store page (the grown-ups' gate is off in tests), and stays.
  t.d().tap_object("rat");
  t.d().frames(2);
  auto& opened = t.engine().system<platform::UrlOpener>().opened();
  // Fatal on purpose: front() on an empty list would be undefined behaviour. A size of exactly one
  // also rules out a double opening.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), t.engine().settings().get_string("store_url"));
  EXPECT_EQ(t.scene(), kTrainScene);

  t.d().tap_object("rep");
  ASSERT_TRUE(t.run_until_scene(kMapScene));
  // The departure finished the cab: its key would light a station after it.
  EXPECT_EQ(t.store().get_int(station("SimulationTrain").unlock_key), 1);
}

// The handle looks like something to pull: pulled down its slot it drives off as a tap
// does; pushed up or along the dashboard it does not.
TEST(TrainCab, TheHandlePulledDownItsSlotDrivesOff) {
  struct Case {
    const char* what;
    platform::Vec2 by;
    bool departs;
  } cases[] = {{"pulled down", {0, -1.5f}, true}, {"pushed up", {0, 1.5f}, false}, {"slid aside", {-1.5f, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh cab for each case, since a departure cannot be undone within the scene.
    Cab t;
    // The && chain stops at the first stage that fails, and the order matters because each stage
    // wakes the control that the next one uses.
    ASSERT_TRUE(open(t.play) && set_route(t.play) && work_lever(t.play) && close_lever(t.play) && open_strips(t.play));
    for (const char* strip : {"Button1", "Button2", "Button3", "Button4"}) ASSERT_TRUE(slide_strip(t.play, strip, 3));
    ASSERT_TRUE(close_strips(t.play));
    t.d().tap_object("BtnOf");
    t.d().seconds(0.5);
    platform::Vec2 from = t.d().point_of("handle");
    t.d().press(from);
    // Drags in six equal moves; for the pull down that is -0.25 per step. The float is multiplied
    // before the division by 6, so no integer division cuts the steps to zero.
    for (int step = 1; step <= 6; ++step) t.d().move({from.x + c.by.x * step / 6, from.y + c.by.y * step / 6});
    t.d().release({from.x + c.by.x, from.y + c.by.y});
    // Longer than the departure needs: the end card appears about 1.5 s after the handle goes, and
    // the handle rests by 2.1 s.
    t.d().seconds(2.5);
    EXPECT_EQ(t.shown("EndCard"), c.departs);
    // An exact comparison is intended: the handle reaches -2.43 only at the end of its travel, so
    // a handle that merely followed the finger part of the way does not count.
    EXPECT_EQ(t.obj("handle").position().y == -2.43f, c.departs);
  }
}

TEST(TrainCab, DepartureRunsOnItsClock) {
  Cab t;
  ASSERT_TRUE(open(t.play) && set_route(t.play) && work_lever(t.play) && close_lever(t.play) && open_strips(t.play));
  for (const char* strip : {"Button1", "Button2", "Button3", "Button4"}) ASSERT_TRUE(slide_strip(t.play, strip, 3));
  ASSERT_TRUE(close_strips(t.play));
  t.d().tap_object("BtnOf");
  t.d().seconds(0.5);
  double start = t.engine().clock().time();
  t.d().tap_object("handle");
  // Takes seconds since the handle was tapped, not since the last call, so the times must rise. A
  // time already past returns at once.
  auto at = [&](double seconds) { t.d().run_until([&] { return t.engine().clock().time() - start >= seconds; }, 10); };
  auto needles = [&] { return t.obj("Meter").child(0).need<Animator>().enabled(); };

  at(1.0);
  EXPECT_LT(t.obj("handle").position().y, -0.6f);
  EXPECT_GT(t.obj("handle").position().y, -2.43f);
  // Checks at 1.4 s and 1.6 s bracket the moment when the needles, tunnel, sounds and end card all
  // start, about 1.5 s after the tap.
  at(1.4);
  EXPECT_FALSE(needles());
  EXPECT_FALSE(t.animating("bg4"));
  EXPECT_FALSE(t.playing("TrainSound"));
  EXPECT_FALSE(t.shown("EndCard"));
  at(1.6);
  EXPECT_TRUE(t.shown("EndCard"));
  EXPECT_TRUE(needles());
  EXPECT_TRUE(t.obj("Meter1").child(0).need<Animator>().enabled());
  EXPECT_TRUE(t.animating("bg4"));
  EXPECT_TRUE(t.playing("TrainSound"));
  EXPECT_TRUE(t.playing("TrainSound1"));
  EXPECT_TRUE(t.playing("Great job"));
  EXPECT_TRUE(t.obj("particles_set_1").need<platform::ParticleEmitter>().is_playing());
  at(2.1);
  EXPECT_FLOAT_EQ(t.obj("handle").position().y, -2.43f);
  // "rep" waits 2 s, "rat" 2.5 s after the needles, then each slides for 1 s.
  at(3.45);
  // With the needles starting at about 1.5 s, "rep" slides from 3.5 to 4.5 s and "rat" from 4.0 to
  // 5.0 s. The samples at 3.45, 3.7, 4.2 and 5.1 s fall just before, between and after these
  // moments.
  EXPECT_FLOAT_EQ(t.obj("rep").position().x, 10.6f);
  at(3.7);
  EXPECT_NE(t.obj("rep").position().x, 10.6f);
  EXPECT_FLOAT_EQ(t.obj("rat").position().x, 10.6f);
  at(4.2);
  EXPECT_NE(t.obj("rat").position().x, 10.6f);
  at(5.1);
  EXPECT_FLOAT_EQ(t.obj("rep").position().x, 4.3f);
  EXPECT_FLOAT_EQ(t.obj("rat").position().x, 4.3f);
}

TEST(TrainCab, RouteMapTakesOneTapPerHalfInOrder) {
  Cab t;
  ASSERT_TRUE(open(t.play));
  // Values other than 1 and 2 change nothing.
  for (int other : {0, 3, -1, 12}) t.obj("Station").need<TainScript>().Naksha1(other);
  t.d().frames(2);
  EXPECT_TRUE(t.shown("Indi1"));
  EXPECT_TRUE(t.button_on("Map1"));
  EXPECT_FALSE(t.button_on("Map2"));
  EXPECT_FALSE(t.obj("Map1").need<platform::Sprite>().visible);
  // The right half first: still asleep.
  t.d().tap_object("Map2");
  t.d().frames(2);
  EXPECT_TRUE(t.shown("Indi2"));
  EXPECT_FALSE(t.obj("Map2").need<platform::Sprite>().visible);

  t.d().tap_object("Map1");
  t.d().frames(2);
  t.d().tap_object("Map1");  // once only
  t.d().frames(2);
  EXPECT_FALSE(t.shown("Indi1"));
  EXPECT_TRUE(t.shown("Indi2"));
  EXPECT_TRUE(t.animating("Indi2"));
  EXPECT_EQ(parts(t, "HandlePortion"), kAsleep);
  t.d().tap_object("Map2");
  t.d().frames(2);
  t.d().tap_object("Map2");
  t.d().frames(2);
  EXPECT_FALSE(t.shown("Indi2"));
  EXPECT_EQ(parts(t, "HandlePortion"), kAwake);
  // Taps on the route map must not be counted as lever presses.
  EXPECT_EQ(t.gm().Handle, 0);
}

TEST(TrainCab, LeverFlipsOnEveryPressAndNextGrowsAtTheFifthOnly) {
  Cab t;
  ASSERT_TRUE(open(t.play) && set_route(t.play));
  // Zero presses only opens the panel, so the scene's own lever picture can be checked first.
  ASSERT_TRUE(work_lever(t.play, 0));
  EXPECT_EQ(t.picture("Lever"), "art/cab_lever_up");  // the scene's own before any press
  const char* lever[] = {"art/cab_lever_down", "art/cab_lever_up"};
  const char* lamp[] = {"art/cab_lamp_green", "art/cab_lamp_red"};
  for (int press = 1; press <= 7; ++press) {
    SCOPED_TRACE(press);
    t.d().tap_object("Lever");
    EXPECT_TRUE(t.playing("StampSound"));
    // Long enough for "next" to finish growing after the fifth press, so its scale can be compared
    // with exactly 1 and no tween may be left.
    t.d().seconds(1.2);
    // Odd presses give index 0, lever down and green lamp; even presses give index 1, lever up and
    // red lamp. HandleManage's A runs the other way: 1 after press 1, 0 after press 2.
    int phase = press % 2 == 1 ? 0 : 1;
    EXPECT_EQ(t.picture("Lever"), lever[phase]);
    EXPECT_EQ(t.picture("LeverLamp"), lamp[phase]);
    EXPECT_EQ(t.obj("Lever").need<HandleManage>().A, press % 2);
    EXPECT_EQ(t.gm().Handle, press);
    EXPECT_FLOAT_EQ(t.scale_of("next"), press < 5 ? 0.0f : 1.0f);
    // Later presses start no second grow.
    EXPECT_FALSE(platform::tween::is_tweening(t.obj("next")));
    if (press == 3) {
      // Not grown yet: a tap where it will be does nothing.
      t.d().tap(t.obj("next").position().xy() + platform::Vec2{0.2f, 0.1f});
      t.d().frames(2);
      EXPECT_TRUE(t.shown("LeverPanel"));
    }
  }
  // Nothing else wakes until "next".
  EXPECT_EQ(parts(t, "StipPortion"), kAsleep);
}

TEST(TrainCab, LeversOwnCloseWakesTheStripsWithoutPraise) {
  Cab t;
  ASSERT_TRUE(open(t.play) && set_route(t.play) && work_lever(t.play));
  // Calls the lever's own close directly instead of tapping "next". The strips' button and shine
  // wake, but their animator stays off, unlike after close_lever.
  t.obj("Lever").need<HandleManage>().HandleOFF();
  t.d().frames(2);
  EXPECT_FALSE(t.shown("LeverPanel"));
  EXPECT_EQ(parts(t, "StipPortion"), (Parts{true, false, true}));
  EXPECT_FALSE(t.playing("Fantastic"));
  EXPECT_FALSE(t.playing("particles_3"));
}

TEST(TrainCab, StripsStayOnTheirRails) {
  Cab t;
  ASSERT_TRUE(open(t.play) && set_route(t.play) && work_lever(t.play) && close_lever(t.play) && open_strips(t.play));
  struct Case {
    const char* strip;
    float row;
  };
  for (Case c : {Case{"Button1", 2.45f}, Case{"Button2", 1.45f}, Case{"Button3", 0.45f}, Case{"Button4", -0.55f},
                 Case{"Button5", -1.55f}}) {
    SCOPED_TRACE(c.strip);
    // Grabbed off-centre, pulled right and up past the panel, then left and down.
    platform::Vec2 from = t.d().point_of(c.strip);
    // The grab point is off the strip's centre to prove that the offset is kept: moving 0.3 from
    // there must shift the strip by 0.3, from -2.87 to -2.57, not by 0.7 to centre it under the
    // finger.
    from.x += 0.4f;
    from.y += 0.2f;
    t.d().press(from);
    t.d().move({from.x + 0.3f, from.y + 2.0f});
    EXPECT_FLOAT_EQ(t.obj(c.strip).position().y, c.row);
    EXPECT_NEAR(t.obj(c.strip).position().x, -2.87f + 0.3f, 1e-4);
    // Far past both the right end and the row: x is held at 2.92 and y does not change.
    t.d().move({9.0f, 5.0f});
    EXPECT_FLOAT_EQ(t.obj(c.strip).position().x, 2.92f);
    EXPECT_FLOAT_EQ(t.obj(c.strip).position().y, c.row);
    t.d().move({-9.0f, -5.0f});
    t.d().release({-9.0f, -5.0f});
    EXPECT_FLOAT_EQ(t.obj(c.strip).position().x, -2.87f);
    EXPECT_FLOAT_EQ(t.obj(c.strip).position().y, c.row);
  }
  float y = 0;
  // An unknown name is reported by the return value, not by a height in y.
  EXPECT_FALSE(Drag4::row_height("Button6", y));
}

// The light depends on where the strip came from, not only on where it is: at 0 it is dark when
// coming from the red end and still lit when coming from the green end.
TEST(TrainCab, GreenEndLightsAStripAndTheRedEndPutsItOut) {
  Cab t;
  ASSERT_TRUE(open(t.play) && set_route(t.play) && work_lever(t.play) && close_lever(t.play) && open_strips(t.play));
  t.d().frames(2);
  for (const char* strip : {"Button1", "Button2", "Button3", "Button4", "Button5"}) EXPECT_FALSE(t.mask_on(strip));
  ASSERT_TRUE(slide_strip(t.play, "Button3", 0.0f));
  EXPECT_FALSE(t.mask_on("Button3"));  // half way: still dark
  ASSERT_TRUE(slide_strip(t.play, "Button3", 3.0f));
  EXPECT_TRUE(t.mask_on("Button3"));
  ASSERT_TRUE(slide_strip(t.play, "Button3", 0.0f));
  EXPECT_TRUE(t.mask_on("Button3"));  // stays lit until the red end
  ASSERT_TRUE(slide_strip(t.play, "Button3", -3.0f));
  EXPECT_FALSE(t.mask_on("Button3"));
  for (const char* strip : {"Button1", "Button2", "Button4", "Button5"}) EXPECT_FALSE(t.mask_on(strip));
}

TEST(TrainCab, PressesNotStripsCountAndNext1GrowsAtTheFourthRelease) {
  Cab t;
  ASSERT_TRUE(open(t.play) && set_route(t.play) && work_lever(t.play) && close_lever(t.play) && open_strips(t.play));
  t.d().tap(t.obj("Next1").position().xy() + platform::Vec2{0.2f, 0.1f});
  t.d().frames(2);
  EXPECT_TRUE(t.shown("StripPanel"));
  // Read once and used for every press and release, so the strip is never dragged. Only the
  // presses can account for the count.
  platform::Vec2 at = t.d().point_of("Button2");
  auto& input = t.engine().system<platform::InputSystem>();
  for (int press = 1; press <= 6; ++press) {
    SCOPED_TRACE(press);
    t.d().press(at);
    EXPECT_EQ(t.gm().Stripss, press);
    EXPECT_TRUE(t.playing("StampSound1"));
    EXPECT_FALSE(input.cursor_visible());
    t.d().seconds(1.2);
    // The fourth press while held still shows scale 0, and its release starts the growth. From the
    // fifth press on, the button is already grown while the strip is held.
    EXPECT_FLOAT_EQ(t.scale_of("Next1"), press < 5 ? 0.0f : 1.0f);  // held: not yet
    t.d().release(at);
    EXPECT_TRUE(input.cursor_visible());
    EXPECT_FALSE(t.playing("StampSound1"));
    // Letting go pauses the sliding sound rather than ending it, so both states are checked.
    EXPECT_TRUE(t.obj("StampSound1").need<platform::Sound>().paused());
    t.d().seconds(1.2);
    EXPECT_FLOAT_EQ(t.scale_of("Next1"), press < 4 ? 0.0f : 1.0f);
    EXPECT_FALSE(platform::tween::is_tweening(t.obj("Next1")));
  }
  // Growing Next1 wakes nothing by itself; the ignition waits until the panel is closed.
  EXPECT_EQ(parts(t, "BtnOf"), kAsleep);
}

TEST(TrainCab, BackKeyLeavesForTheMapAtEveryStage) {
  using Step = std::function<bool(PlayContext&)>;
  // Four different strips give the four releases that close_strips depends on.
  auto strips = [](PlayContext& p) {
    return slide_strip(p, "Button1", 3) && slide_strip(p, "Button2", 3) && slide_strip(p, "Button3", 3) &&
           slide_strip(p, "Button4", 3);
  };
  auto ignition = [](PlayContext& p) {
    p.driver.tap_object("BtnOf");
    p.driver.seconds(0.5);
    return true;
  };
  // Stops 1 s into the departure, before the end card at about 1.5 s, so the cab does not count as
  // finished and no key may be written.
  auto pulled = [](PlayContext& p) {
    p.driver.tap_object("handle");
    p.driver.seconds(1.0);
    return true;
  };
  struct Stage {
    const char* name;
    std::vector<Step> steps;
  };
  // work_lever is wrapped in a lambda because a function pointer loses its default argument, while
  // a Step is called with the context alone.
  std::vector<Step> to_strips = {open, set_route, [](PlayContext& p) { return work_lever(p); }, close_lever,
                                 open_strips};
  // Takes its first list by value, so to_strips stays unchanged and can be extended again for the
  // later stages.
  auto with = [](std::vector<Step> a, std::vector<Step> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<Stage> stages = {
      {"behind the cover", {}},
      {"map", {open}},
      {"lever panel", {open, set_route, [](PlayContext& p) { return work_lever(p, 2); }}},
      {"strip panel", with(to_strips, {strips})},
      {"ignition", with(to_strips, {strips, close_strips, ignition})},
      {"departure", with(to_strips, {strips, close_strips, ignition, pulled})},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    Cab t;
    // The first stage has no steps, so this single frame is all that runs before the back key,
    // with the cover still up.
    t.d().frames(1);
    for (const Step& step : stage.steps) ASSERT_TRUE(step(t.play)) << t.log_tail();
    t.back_to_map();
    EXPECT_TRUE(t.no_key_written());

    // Back in the cab: both counters start over.
    t.engine().load_scene(kTrainScene);
    ASSERT_TRUE(t.run_until_scene(kTrainScene));
    t.d().frames(1);
    // The later stages leave real counts behind, 5 lever presses and 4 strip presses, so these
    // zeros show that re-entering the scene resets them.
    EXPECT_EQ(t.gm().Handle, 0);
    EXPECT_EQ(t.gm().Stripss, 0);
  }
}
