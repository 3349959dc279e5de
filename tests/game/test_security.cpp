// The security check played headless on its real scene: decoration, passengers,
// bags, the basket and the ways out, with taps, drags and the back key.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/Registry.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiScrollView.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/security/CollisionBasket.hpp"
#include "stations/security/SecurityCheck.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/security/SecurityPlay.hpp"
#include "stations/security/ToppingScript.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"

using namespace security;

using platform::GameObject;

namespace {

// Plays the security check on its real scene without a window: play helpers, raw taps, drags and
// stepped game time go in, and the tests then read scene objects, log lines, stored keys and
// GameManager fields. The stages build on one another, decoration first, then three passengers,
// three bags, the inspection with its basket, and the way out, so the local helpers reach a later
// stage by playing through the earlier ones. Each test makes its own Station, while the choices of
// floor and chairs are read from the shared GameManager instance. Timing checks run on the engine
// clock, which moves only as the driver steps frames.
const int kSecurityScene = test_support::scene_index(station("SecurtyCheck").scene);

struct Station : test_support::GameApp {
  // The GameApp base is constructed before this member, so d() can already be called here.
  PlayContext play{d()};
  Station() : GameApp(kSecurityScene) {}
  platform::Scene& s() { return engine().scene(); }
  platform::Log& log() { return engine().log(); }
  SecurityCheck& station() { return s().find("SecurityCheck").need<SecurityCheck>(); }
  ToppingScript& topping() { return s().find("Hall").need<ToppingScript>(); }
  // False covers an inactive object as well as one that is gone: before decoration ends Working is
  // not shown, yet find_any can already reach it.
  bool shown(const std::string& name) { return s().try_find(name) != nullptr; }
  // Looks at the sprite's own flag on an object that must be findable, for signs such as ok_clear
  // that are switched by visibility and not by activation.
  bool sprite_shown(const std::string& name) { return s().find(name).need<platform::Sprite>().visible; }
};

}  // namespace

TEST(SecurityPlay, ChildPlaysFromTheOpeningToTheMap) {
  Station t;
  // Error lines are gathered before the assertion so that a scene that loads with errors prints
  // them in the failure message.
  std::string errors;
  for (auto& line : t.log().lines())
    if (line.level == platform::LogLevel::Error) errors += line.text + "\n";
  ASSERT_EQ(t.app->scene_errors(), 0) << errors;
  ASSERT_TRUE(play_security_station(t.play)) << t.log_tail();
  // Sel1 is set only by the leave button, so 1 proves that the run got to the end. The next two
  // values are the floor and chairs chosen during the play.
  EXPECT_EQ(t.store().get_int("Sel1"), 1);
  EXPECT_EQ(GameManager::Instance().FloOr, 2);
  EXPECT_EQ(GameManager::Instance().Chairss, 1);
  for (auto& line : t.log().lines()) {
    // Only lines above Info level count, and only those naming a part of this station, so a
    // warning about something else does not fail the test.
    if (line.level == platform::LogLevel::Info) continue;
    for (const char* part : {"3_security", "SecurityCheck", "TrainStop", "ToppingScript", "CollisionBasket", "Drag"})
      EXPECT_EQ(line.text.find(part), std::string::npos) << line.text;
  }
}


namespace {

using namespace security_play;

std::string picture_of(Station& t, const std::string& name) {
  return t.s().find(name).need<platform::Sprite>().image.id;
}

bool button_on(Station& t, const std::string& name) { return t.s().find(name).need<platform::TapButton>().enabled(); }

// Game time until cond holds, stepping frames; -1 when it never does.
double time_until(Station& t, const std::function<bool()>& cond, double max_seconds) {
  double start = t.engine().clock().time();
  // No elapsed time can be -1, so a timeout fails the callers' EXPECT_NEAR and EXPECT_GE(..., 0.0)
  // without a check of their own.
  if (!t.d().run_until(cond, max_seconds)) return -1;
  return t.engine().clock().time() - start;
}

// Returns void because ASSERT_TRUE needs it; a failed step leaves this helper and not the test
// that called it. The floor and chairs are both option 0, and OtherObj showing up marks the change
// from passengers to bags.
void to_bag_area(Station& t) {
  ASSERT_TRUE(decorate(t.play, 0, 0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(scan_passenger(t.play));
  ASSERT_TRUE(t.d().run_until([&] { return t.shown("OtherObj"); }, 2));
}

void to_inspection(Station& t) {
  to_bag_area(t);
  // The third bag is the one that leads to the inspection, so all three have to be scanned before
  // the wait can succeed.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(scan_bag(t.play));
  ASSERT_TRUE(wait_for_inspection(t.play));
}

}  // namespace

// Two icon and option pairs played in sequence. The first choice has landed before the second
// panel opens, so the second landing is the one that ends the step.
struct DecorationOrder {
  const char* first_icon;
  const char* first_option;
  const char* second_icon;
  const char* second_option;
};

class SecurityDecorationOrder : public testing::TestWithParam<DecorationOrder> {};

TEST_P(SecurityDecorationOrder, StepEndsAtTheSecondListsLanding) {
  const DecorationOrder& c = GetParam();
  Station t;
  ASSERT_TRUE(open_panel(t.play, c.first_icon));
  ASSERT_TRUE(pick(t.play, c.first_option));
  EXPECT_FALSE(t.shown("Working"));
  EXPECT_EQ(t.log().count("DOne Sprite"), 0u);
  ASSERT_TRUE(open_panel(t.play, c.second_icon));
  // A plain tap, unlike pick, does not wait for the landing. The flight takes about 1 s: at 0.9 s
  // the step must still be open, and at 0.9 + 0.2 = 1.1 s it must be over.
  t.d().tap(t.d().point_of(c.second_option));
  t.d().seconds(0.9);  // still in the air
  EXPECT_FALSE(t.shown("Working"));
  t.d().seconds(0.2);
  EXPECT_TRUE(t.shown("Working"));
  EXPECT_EQ(t.log().count("DOne Sprite"), 1u);
  // The decoration interface is gone altogether once the step ends, not just hidden behind the
  // passengers.
  EXPECT_EQ(t.s().try_find("Canvas"), nullptr);
  EXPECT_EQ(t.s().try_find("Buttons"), nullptr);
  // Both orders choose Floor3 and Chair2, so the same state and pictures are expected whichever
  // list came first.
  EXPECT_EQ(GameManager::Instance().FloOr, 3);
  EXPECT_EQ(GameManager::Instance().Chairss, 2);
  EXPECT_EQ(picture_of(t, "Floor"), "art/floor_3");
  EXPECT_EQ(picture_of(t, "Chairs"), "art/chairs_2");
}

INSTANTIATE_TEST_SUITE_P(BothOrders, SecurityDecorationOrder,
                         testing::Values(DecorationOrder{"FloorIcon", "Floor3", "ChairIcon", "Chair2"},
                                         DecorationOrder{"ChairIcon", "Chair2", "FloorIcon", "Floor3"}));

TEST(SecurityDecoration, SameListTwiceNeverEndsAndTheLastLandingCounts) {
  Station t;
  ASSERT_TRUE(open_panel(t.play, "FloorIcon"));
  ASSERT_TRUE(pick(t.play, "Floor0"));
  // A second landing from the floor list replaces the first choice but does not stand in for the
  // missing chairs, so the step stays open even after 2 s more.
  ASSERT_TRUE(pick(t.play, "Floor3"));
  t.d().seconds(2);
  EXPECT_FALSE(t.shown("Working"));
  EXPECT_TRUE(t.shown("Canvas"));
  EXPECT_EQ(GameManager::Instance().FloOr, 3);
  EXPECT_EQ(picture_of(t, "Floor"), "art/floor_3");
}

TEST(SecurityDecoration, ChoiceWithThePointerFarOutsideWaitsForTheNextOne) {
  Station t;
  ASSERT_TRUE(open_panel(t.play, "FloorIcon"));
  t.d().move({20, 0});
  // Called directly, since a real tap would bring the pointer back inside. With the pointer at x =
  // 20 the choice is only noted: top2 turns true and no copy appears under ToppingParent.
  t.topping().TopToping1(1);
  EXPECT_TRUE(t.log().contains("Started Bool"));
  EXPECT_FALSE(t.log().contains("Started Eating"));
  EXPECT_TRUE(t.topping().top2);
  EXPECT_EQ(t.s().find("ToppingParent").child_count(), 0u);

  ASSERT_TRUE(open_panel(t.play, "ChairIcon"));
  // This tap puts the pointer back in range, so the waiting floor choice leaves together with the
  // chair. Both have landed after 1.1 s, which ends the step with floor 1 and chairs 2.
  t.d().tap(t.d().point_of("Chair2"));
  EXPECT_EQ(t.log().count("Started Eating"), 1u);
  EXPECT_EQ(t.log().count("Started Toppings"), 2u);  // both sent in one run
  EXPECT_FALSE(t.topping().top2);
  t.d().seconds(1.1);
  EXPECT_TRUE(t.shown("Working"));
  EXPECT_EQ(GameManager::Instance().FloOr, 1);
  EXPECT_EQ(GameManager::Instance().Chairss, 2);
}

TEST(SecurityDecoration, PressOnTheWallSendsTheWaitingChoice) {
  Station t;
  ASSERT_TRUE(open_panel(t.play, "FloorIcon"));
  t.d().move({-20, 13});
  t.topping().TopToping1(2);
  // Frames passing do not send the noted choice; it takes the press below.
  t.d().frames(10);
  EXPECT_EQ(t.s().find("ToppingParent").child_count(), 0u);
  t.d().tap({-1.0f, 2.6f});
  ASSERT_EQ(t.s().find("ToppingParent").child_count(), 1u);
  EXPECT_NEAR(t.s().find("ToppingParent").child(0).position().x, -1.0f, 0.05f);  // leaves from the finger
  t.d().seconds(1.1);
  EXPECT_EQ(picture_of(t, "Floor"), "art/floor_2");
  // Only the floor has landed, so the step goes on waiting for the chairs.
  EXPECT_FALSE(t.shown("Working"));
}

TEST(SecurityDecoration, ThirdListCountsAsChairsAndPatternsOnlyChangeTheWall) {
  Station t;
  ASSERT_TRUE(open_panel(t.play, "FloorIcon"));
  // Patterns sit above the floors: scroll the list back to its top first.
  t.s().find("FloorPanel").need_child("P").need<platform::UiScrollView>().set_vertical_normalized(1);
  t.d().frames(1);
  ASSERT_TRUE(pick(t.play, "Pattern3"));
  EXPECT_EQ(picture_of(t, "PA"), "atlas/pattern#pattern-3");
  EXPECT_EQ(t.s().find("PA").local_scale(), (platform::Vec3{1, 1, 1}));
  // The pattern changes PA alone and brings the end of the step no nearer.
  EXPECT_FALSE(t.shown("Working"));
  // The floors are at the bottom of the list, so it is scrolled back down before one of them can
  // be tapped.
  t.s().find("FloorPanel").need_child("P").need<platform::UiScrollView>().set_vertical_normalized(0);
  t.d().frames(1);
  ASSERT_TRUE(pick(t.play, "Floor1"));

  ASSERT_TRUE(open_panel(t.play, "ChairIcon"));
  t.s().find("ChairPanel").need_child("P").need<platform::UiScrollView>().set_vertical_normalized(1);
  t.d().frames(1);
  // Floor1 has already landed, so this landing from the third list ends the step in place of a
  // chair, while Chairss keeps its 0.
  ASSERT_TRUE(pick(t.play, "Picture2"));
  EXPECT_TRUE(t.shown("Working"));
  EXPECT_EQ(picture_of(t, "Chairs"), "art/chairs_0");  // no chair chosen: option 0
  EXPECT_EQ(GameManager::Instance().Chairss, 0);
  EXPECT_EQ(t.s().find("Button").local_scale().x, 0.0f);  // no chair copy was ever sent
}

TEST(SecurityDecoration, ButtonGrowsOnlyForAPatternLandingAfterTheEnd) {
  Station t;
  ASSERT_TRUE(open_panel(t.play, "FloorIcon"));
  ASSERT_TRUE(pick(t.play, "Floor0"));
  ASSERT_TRUE(open_panel(t.play, "ChairIcon"));
  t.d().tap(t.d().point_of("Chair1"));  // in the air for 1 s
  t.d().tap(t.d().point_of("FloorIcon"));
  t.s().find("FloorPanel").need_child("P").need<platform::UiScrollView>().set_vertical_normalized(1);
  t.d().frames(1);
  t.d().tap(t.d().point_of("Pattern2"));  // sent after the chair: lands after the end
  // The chair lands about 1 s after its tap and ends the step. The pattern was sent a little later
  // and is still in the air, which is why the button's scale is still 0 below.
  ASSERT_TRUE(t.d().run_until([&] { return t.shown("Working"); }, 1.2));
  EXPECT_EQ(t.log().count("DOne Sprite"), 1u);
  EXPECT_EQ(t.s().find("Button").local_scale().x, 0.0f);
  t.d().seconds(2.2);  // the pattern lands, then the grow waits 1 s and takes 1 s
  // The late pattern logs the line a second time, and this second pass is the one that makes the
  // button grow.
  EXPECT_EQ(t.log().count("DOne Sprite"), 2u);
  EXPECT_EQ(picture_of(t, "PA"), "atlas/pattern#pattern-2");
  EXPECT_NEAR(t.s().find("Button").local_scale().x, 1.0f, 1e-4);
}

// A copy still in the air when the step ends lands and applies its option, though the
// option lists went with the decoration interface.
struct LateLanding {
  const char* first_icon;
  const char* first_option;  // lands before the end
  const char* second_icon;
  const char* ending;  // its landing ends the step
  const char* late_icon;
  const char* late;   // lands after the end
  int floor, chairs;  // what the hall and the game state hold at last
};

class SecurityLateLanding : public testing::TestWithParam<LateLanding> {};

TEST_P(SecurityLateLanding, StillAppliesItsOptionAfterTheEnd) {
  const LateLanding& c = GetParam();
  Station t;
  ASSERT_TRUE(open_panel(t.play, c.first_icon));
  ASSERT_TRUE(pick(t.play, c.first_option));
  ASSERT_TRUE(open_panel(t.play, c.second_icon));
  t.d().tap(t.d().point_of(c.ending));
  t.d().tap(t.d().point_of(c.late_icon));
  // Tests whether the name starts with "Picture". Those options sit above the chairs, so the list
  // has to be at its top before one can be tapped; the other late options are in view as the panel
  // opens.
  if (std::string(c.late).rfind("Picture", 0) == 0) {
    t.s().find("ChairPanel").need_child("P").need<platform::UiScrollView>().set_vertical_normalized(1);
    t.d().frames(1);
  }
  t.d().tap(t.d().point_of(c.late));
  ASSERT_TRUE(t.d().run_until([&] { return t.shown("Working"); }, 1.2));
  // Counted once the ending copy has landed, so the one extra line expected after 1.2 s belongs to
  // the late copy alone.
  size_t praise_before = t.log().count("Delete");
  t.d().seconds(1.2);
  EXPECT_EQ(t.log().count("Delete"), praise_before + 1) << "the late copy landed";
  EXPECT_EQ(GameManager::Instance().FloOr, c.floor);
  EXPECT_EQ(GameManager::Instance().Chairss, c.chairs);
  EXPECT_EQ(picture_of(t, "Floor"), "art/floor_" + std::to_string(c.floor)) << "the hall shows what the state holds";
  EXPECT_EQ(picture_of(t, "Chairs"), "art/chairs_" + std::to_string(c.chairs));
  // Any warning in the whole run fails the test and is printed with it.
  for (auto& line : t.log().lines())
    if (line.level == platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

// In the first row Floor0 lands, Chair1 ends the step and Floor2 lands late over floor 0, which
// gives 2 and 1. In the last row Picture1 changes neither value, so the 3 of Floor3 and the 2 of
// Chair2 remain.
INSTANTIATE_TEST_SUITE_P(
    FloorChairsThirdList, SecurityLateLanding,
    testing::Values(LateLanding{"FloorIcon", "Floor0", "ChairIcon", "Chair1", "FloorIcon", "Floor2", 2, 1},
                    LateLanding{"ChairIcon", "Chair0", "FloorIcon", "Floor1", "ChairIcon", "Chair3", 1, 3},
                    LateLanding{"ChairIcon", "Chair2", "FloorIcon", "Floor3", "ChairIcon", "Picture1", 3, 2}));

// The copy in flight is a picture, not a control: tapping it chooses nothing again.
TEST(SecurityDecoration, AFlyingCopyCannotBeTappedAgain) {
  Station t;
  ASSERT_TRUE(open_panel(t.play, "FloorIcon"));
  t.d().tap(t.d().point_of("Floor2"));
  // At 0.3 s of a flight of about 1 s the copy is still the child of ToppingParent, so the next
  // tap hits it in mid-air. The 1.5 s afterwards leave time for a wrongly started second flight to
  // show up in the log.
  t.d().seconds(0.3);
  t.d().tap(t.s().find("ToppingParent").child(0).position().xy());
  t.d().seconds(1.5);
  EXPECT_EQ(t.log().count("Started Toppings"), 1u);
}

TEST(SecurityDecoration, SecondIconDuringAScrollStartsAnotherScroll) {
  Station t;
  // The icons slide in from the left. Waiting for x above -5.5 and one more second makes sure the
  // tap meets an icon that has come to rest.
  ASSERT_TRUE(t.d().run_until([&] { return t.shown("FloorIcon") && t.s().find("FloorIcon").position().x > -5.5f; }, 5));
  t.d().seconds(1);
  t.d().tap(t.d().point_of("FloorIcon"));
  t.d().seconds(1.0);
  t.d().tap(t.d().point_of("ChairIcon"));
  t.d().seconds(0.6);
  EXPECT_EQ(t.log().count("L"), 2u);
  // Opening the chair panel hid the floor panel, so its view has to be fetched by path with
  // find_any.
  GameObject* floor_view = t.s().find_any("Canvas/FloorPanel/P");
  ASSERT_NE(floor_view, nullptr);
  auto& floors = floor_view->need<platform::UiScrollView>();
  float before = floors.vertical_normalized();
  t.d().frames(3);
  EXPECT_LT(floors.vertical_normalized(), before);  // the hidden panel's scroll goes on
  t.d().seconds(2);
  // 0 is the bottom of a list. Both scrolls must get there, the interrupted one included.
  EXPECT_EQ(floors.vertical_normalized(), 0.0f);
  EXPECT_EQ(t.s().find("ChairPanel").need_child("P").need<platform::UiScrollView>().vertical_normalized(), 0.0f);
}

TEST(SecurityPassengers, EachLaserRunSendsExactlyOnePassengerOn) {
  Station t;
  ASSERT_TRUE(decorate(t.play, 0, 0));
  SecurityCheck& st = t.station();
  const char* names[] = {"Boy", "Girl", "Grandpa"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(t.d().run_until([&] { return button_on(t, "ScannerButton"); }, 20)) << i;
    // Exactly one of the three passengers may be visible, the one whose turn it is.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t.shown(names[k]), k == i) << i << " " << k;
    t.d().tap(t.d().point_of("ScannerButton"));
    // The button goes off with the tap itself, so one passenger cannot start two laser runs.
    EXPECT_FALSE(button_on(t, "ScannerButton"));
    EXPECT_TRUE(t.shown("Screen"));
    std::string laser = "laser" + std::to_string(i + 1);
    ASSERT_TRUE(t.d().run_until([&] { return t.log().contains(laser); }, 5));
    EXPECT_FALSE(t.shown("Screen"));
    // The count moves after the laser's log line and not with it: still i here, i + 1 half a
    // second later, when the passenger has gone and the next one, if there is one, stands ready.
    EXPECT_EQ(st.countCh, i);
    t.d().seconds(0.5);
    EXPECT_EQ(st.countCh, i + 1);
    EXPECT_FALSE(t.shown(names[i]));
    if (i < 2) {
      EXPECT_TRUE(t.shown(names[i + 1]));
    }
  }
  EXPECT_FALSE(t.shown("Working"));
  EXPECT_TRUE(t.shown("OtherObj"));
  EXPECT_EQ(t.log().count("Boy"), 3u);  // entry Chraac of Charac, which stays 0
}

// When moved is false, position and scale must stay as they were and size is not looked at, so
// those rows carry 0.
struct Boy3Case {
  int chraac;
  bool moved;
  float size;
};

class SecurityBoy3 : public testing::TestWithParam<Boy3Case> {};

TEST_P(SecurityBoy3, SizeInTheScannerFollowsChraac) {
  const Boy3Case& c = GetParam();
  Station t;
  // Switches the passenger stage on by hand, which skips the decoration; Boy can only be found
  // after that.
  t.s().find_any("Working")->set_active(true);
  t.d().frames(1);
  GameObject& boy = t.s().find("Boy");
  platform::Vec3 before = boy.position();
  platform::Vec3 scale_before = boy.local_scale();
  GameManager::Instance().Chraac = c.chraac;
  // Calls the method by name through the type registry, with no arguments. Chraac is set just
  // before because the method reads it to choose the size.
  ASSERT_TRUE(t.engine().types().call(boy, "boy3", {}));
  t.d().frames(1);
  EXPECT_FALSE(boy.need<platform::Animator>().enabled());
  EXPECT_TRUE(t.s().find("laser").need<platform::Animator>().enabled());
  if (c.moved) {
    EXPECT_NEAR(boy.position().x, 0.03f, 1e-4);
    EXPECT_NEAR(boy.position().y, -0.91f, 1e-4);
    EXPECT_EQ(boy.local_scale(), (platform::Vec3{c.size, c.size, 0}));
  } else {
    EXPECT_EQ(boy.position(), before);
    EXPECT_EQ(boy.local_scale(), scale_before);
  }
}

// 0 and 3 give the size 0.73 and 1 gives 1.0; 4 and -1 lie outside the handled values, so the boy
// is neither moved nor scaled.
INSTANTIATE_TEST_SUITE_P(Chraac, SecurityBoy3,
                         testing::Values(Boy3Case{0, true, 0.73f}, Boy3Case{1, true, 1.0f}, Boy3Case{3, true, 0.73f},
                                         Boy3Case{4, false, 0}, Boy3Case{-1, false, 0}));

TEST(SecurityBags, CleanScansShowTheSignForOneSecondAndRestartTheirBag) {
  Station t;
  to_bag_area(t);
  SecurityCheck& st = t.station();
  for (int scan = 1; scan <= 2; ++scan) {
    ASSERT_TRUE(scan_bag(t.play));
    // Scans are counted from 1 and the list from 0, so scan 1 looks at bag 0. The bag's animator
    // is stopped during the scan and runs again with the verdict.
    GameObject& bag = st.bagsObject.at(scan - 1).get();
    EXPECT_FALSE(bag.need<platform::Animator>().enabled());
    double verdict = time_until(
        t, [&] { return t.sprite_shown("ok_clear"); }, 5);
    // scan_bag returns as the scan starts, so the 4 s measured here are the scan itself. The sign
    // then stays for 1 s.
    EXPECT_NEAR(verdict, 4.0, 0.05);
    EXPECT_TRUE(bag.need<platform::Animator>().enabled());
    EXPECT_EQ(st.count2, scan);
    double sign = time_until(
        t, [&] { return !t.sprite_shown("ok_clear"); }, 3);
    EXPECT_NEAR(sign, 1.0, 0.02);
  }
  ASSERT_TRUE(scan_bag(t.play));
  GameObject& third = t.s().find("Begnew");
  EXPECT_GE(time_until(
                t, [&] { return t.log().contains("rola hai"); }, 6),
            0.0);
  // Still two from the first two bags: the third gets no clean verdict, no sign, and its animator
  // stays stopped, though count2 goes up to 3.
  EXPECT_EQ(t.log().count("ok"), 2u);
  EXPECT_FALSE(t.sprite_shown("ok_clear"));
  EXPECT_FALSE(third.need<platform::Animator>().enabled());
  EXPECT_EQ(st.count2, 3);
}

TEST(SecurityBags, SecondInspectionFormRevealsOnItsClock) {
  Station t;
  to_bag_area(t);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(scan_bag(t.play));
  ASSERT_TRUE(scan_bag(t.play));
  // The cover is shown by the third verdict; its clip starts the reveal at once.
  ASSERT_TRUE(t.d().run_until([&] { return t.shown("AlarmCover"); }, 6));
  // The moment the cover appears is zero for all the times below. They are measured from here and
  // not from one another, so small delays do not add up.
  double start = t.engine().clock().time();
  // Empty while tool1 is hidden, so a picture it already carries does not count before it is
  // visible.
  auto tool = [&] { return t.sprite_shown("tool1") ? picture_of(t, "tool1") : std::string(); };
  auto at = [&](const std::function<bool()>& cond) {
    // The limit applies to each wait anew. The longest one, from 5 s to 12 s, takes 7 s and fits
    // well within 14.
    if (!t.d().run_until(cond, 14)) return -1.0;
    return t.engine().clock().time() - start;
  };
  EXPECT_NEAR(at([&] { return tool() == "art/item_scissors"; }), 2.0, 0.05);
  EXPECT_NEAR(at([&] { return tool() == "art/item_hammer"; }), 3.0, 0.05);
  EXPECT_NEAR(at([&] { return tool() == "art/item_bottle"; }), 4.0, 0.05);
  EXPECT_NEAR(at([&] { return t.s().find("AlarmCover").local_scale().x == 1.0f; }), 5.0, 0.05);
  EXPECT_NEAR(at([&] { return t.s().find("Black").local_scale().x == 1.0f; }), 12.0, 0.05);
  // The view is fully open at 12.0 s, but the items take no finger until 12.2 s, so the colliders
  // must still be off at this point.
  EXPECT_FALSE(t.s().find("Item1").need<platform::BoxCollider>().enabled());
  EXPECT_NEAR(at([&] { return t.s().find("Item1").need<platform::BoxCollider>().enabled(); }), 12.2, 0.05);
  EXPECT_TRUE(t.s().find("Item3").need<platform::BoxCollider>().enabled());
  // The alarm's dimming is over once the inspection view is open.
  t.d().seconds(0.3);
  EXPECT_EQ(t.s().find("AlarmCover").need<platform::Sprite>().opacity(), 0.0f);
}

TEST(SecurityBasket, ItemLetGoOutsideGoesHomeAndCanBeTakenLater) {
  Station t;
  to_inspection(t);
  GameObject& item = t.s().find("Item2");
  platform::Vec3 home = item.position();
  // The item is let go at a point clear of the basket. Two frames later it must be home, and A,
  // the basket's count, must still be 0.
  t.d().drag(t.d().point_of("Item2"), {-1, -3});
  t.d().frames(2);
  EXPECT_NEAR(item.position().x, home.x, 1e-4);
  EXPECT_NEAR(item.position().y, home.y, 1e-4);
  EXPECT_EQ(t.s().find("Basket").need<CollisionBasket>().A, 0);
  ASSERT_TRUE(put_in_basket(t.play, "Item2"));
  EXPECT_EQ(t.s().find("Basket").need<CollisionBasket>().A, 1);
}

TEST(SecurityBasket, CompletionRunsOnceWhileAFourthEntryIsStillTaken) {
  Station t;
  to_inspection(t);
  // Anything with a collider counts, also outside the inspection view.
  GameObject& extra = t.s().copy(t.s().find("Item3"), &t.s().find("OtherObj"));
  extra.set_position({1.5f, -2.0f, 0});
  t.d().frames(1);
  for (const char* item : {"Item1", "Item3", "Item2"}) ASSERT_TRUE(put_in_basket(t.play, item));
  std::string extra_name = extra.name();  // the object goes, its name with it
  // The third item has already set off the completion. The basket still takes this one, so A and
  // the Collsion lines reach 4 while WorkDone stays at one.
  ASSERT_TRUE(put_in_basket(t.play, extra_name));
  t.d().seconds(3);
  CollisionBasket& basket = t.s().find("Basket").need<CollisionBasket>();
  EXPECT_EQ(basket.A, 4);
  EXPECT_EQ(t.log().count("Collsion"), 4u);
  EXPECT_EQ(t.log().count("WorkDone"), 1u);
  EXPECT_EQ(t.s().try_find("tool1"), nullptr);
  EXPECT_EQ(t.s().try_find("light2"), nullptr);
  EXPECT_EQ(t.s().find("Black").local_scale().x, 0.0f);
  EXPECT_NEAR(t.s().find("next").position().x, 4.3f, 1e-3);
  EXPECT_EQ(t.store().get_int("Sel1"), 0);  // only the leave button unlocks
  ASSERT_TRUE(leave(t.play));
  EXPECT_EQ(t.store().get_int("Sel1"), 1);
}

TEST(SecurityExit, BackKeyLeavesForTheMenuWithoutUnlocking) {
  Station t;
  ASSERT_TRUE(decorate(t.play, 1, 1));
  t.d().hold_back(true);
  // Waiting for the pending load to finish as well makes sure the menu has really replaced the
  // station before the key is let go.
  ASSERT_TRUE(t.d().run_until([&] { return t.engine().current_scene() == 1 && !t.engine().load_pending(); }, 1));
  t.d().hold_back(false);
  EXPECT_EQ(t.store().get_int("Sel1"), 0);
}

// The monitor shows an x-ray look of the passenger now in the scanner, not one figure
// for all.
TEST(SecurityPassengers, TheMonitorShowsEachPassengersOwnXray) {
  Station t;
  std::vector<std::string> shown;
  // A context of its own with a callback, which scan_passenger calls with the name given to it.
  // The figure is read at that moment, while the passenger is in the scanner; the list must come
  // out in passenger order.
  PlayContext play{t.d(), [&](const std::string& name) {
                     if (name == "monitor") shown.push_back(picture_of(t, "ScreenFigure"));
                   }};
  ASSERT_TRUE(decorate(play, 0, 0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(scan_passenger(play, "monitor"));
  EXPECT_EQ(shown, (std::vector<std::string>{"art/xray_0", "art/xray_1", "art/xray_2"}));
}

// Each panel opens on what it decorates, all in view, and nothing in it moves by
// itself while a finger may be on it.
TEST(SecurityDecoration, EachPanelShowsItsOwnOptionsAndStaysStill) {
  struct Case {
    const char* icon;
    const char* panel;
    const char* option;  // "Floor" or "Chair", 0..3
  };
  for (const Case& c : {Case{"FloorIcon", "FloorPanel", "Floor"}, Case{"ChairIcon", "ChairPanel", "Chair"}}) {
    SCOPED_TRACE(c.panel);
    Station t;
    ASSERT_TRUE(t.d().run_until([&] { return t.shown(c.icon) && t.s().find(c.icon).position().x > -5.5f; }, 5));
    t.d().seconds(1);
    t.d().tap(t.d().point_of(c.icon));
    auto& view = t.s().find(c.panel).need_child("P").need<platform::UiScrollView>();
    // The resting place of option 0 is the reference for both checks: 200 frames without touch,
    // then a drag of 2 units upwards. Horizontal and vertical shift together must stay below
    // 0.0001.
    platform::Vec2 first = t.d().point_of(std::string(c.option) + "0");
    for (int frame = 0; frame < 200; ++frame) {
      for (int i = 0; i < 4; ++i) {
        platform::Vec2 at = t.d().point_of(c.option + std::to_string(i));
        ASSERT_TRUE(view.viewport().contains(at)) << i << " at frame " << frame;
      }
      platform::Vec2 now = t.d().point_of(std::string(c.option) + "0");
      ASSERT_LT(std::fabs(now.x - first.x) + std::fabs(now.y - first.y), 1e-4f) << frame;
      t.d().frames(1);
    }
    // A drag in the list moves nothing either.
    t.d().drag(first, first + platform::Vec2{0, 2.0f}, 10);
    platform::Vec2 after = t.d().point_of(std::string(c.option) + "0");
    EXPECT_LT(std::fabs(after.x - first.x) + std::fabs(after.y - first.y), 1e-4f);
  }
}

TEST(SecurityBasket, ACarriedItemDrawsAboveWhatItPasses) {
  Station t;
  to_inspection(t);
  GameObject& item = t.s().find("Item1");
  // Read before the press, because the order changes while the item is carried.
  const int resting = item.need<platform::Sprite>().order;
  platform::Vec2 from = t.d().point_of("Item1"), to = t.d().point_of("Basket");
  platform::Rect basket = t.s().find("Basket").need<platform::Sprite>().world_bounds();
  t.d().press(from);
  for (int step = 1; step <= 40; ++step) {
    // Moves in 40 equal steps along the straight line, so each sprite on the way is met and
    // compared; step 20, for instance, is the halfway point.
    t.d().move(from + (to - from) * (static_cast<float>(step) / 40));
    platform::Rect carried = item.need<platform::Sprite>().world_bounds();
    const int order = item.need<platform::Sprite>().order;
    if (carried.overlaps(basket)) break;  // the basket takes it in: it drops inside
    for (platform::Sprite* s : t.s().live_components<platform::Sprite>()) {
      // The item itself, hidden sprites and those of inactive objects are left out, as they cannot
      // cover anything.
      if (&s->object() == &item || !s->visible || !s->object().active_in_hierarchy()) continue;
      if (s->world_bounds().overlaps(carried)) {
        EXPECT_LT(s->order, order) << s->object().name() << " at step " << step;
      }
    }
  }
  t.d().release(to);
  // Let go before the basket: home again at its own place in the drawing order.
  t.d().frames(2);
  GameObject& other = t.s().find("Item2");
  t.d().drag(t.d().point_of("Item2"), {0, 3.0f}, 10);
  // Compared with the resting order of Item1, so this also relies on the two items sharing one
  // order when at rest.
  EXPECT_EQ(other.need<platform::Sprite>().order, resting);
}

// After the basket: the end card leaves the clock in view, and the leave button keeps
// clear of the last bag riding off.
TEST(SecurityBasket, TheEndCoversNeitherTheClockNorTheLastBag) {
  Station t;
  to_inspection(t);
  for (const char* item : {"Item1", "Item2", "Item3"}) ASSERT_TRUE(put_in_basket(t.play, item));
  ASSERT_TRUE(t.d().run_until([&] { return t.s().find_any("EndCard") != nullptr; }, 3));
  // Checked frame by frame for as long as the last bag is there, since the overlap could come at
  // any point of its ride. The limit on game time ends the loop if the bag does not leave.
  while (t.shown("Begnew")) {
    platform::Rect next = t.s().find("next").need<platform::Sprite>().world_bounds();
    ASSERT_FALSE(next.overlaps(t.s().find("Begnew").need<platform::Sprite>().world_bounds()));
    ASSERT_LT(t.engine().clock().time(), 1000.0);
    t.d().frames(1);
  }
  t.d().seconds(1);
  GameObject& card = t.s().find("EndCard panel");
  // The card is a UI image, so its rectangle is worked out here: half its size times its overall
  // scale, on either side of its centre. A width of 4 at scale 0.5 would reach 1 to the left and 1
  // to the right.
  platform::Vec2 half = card.need<platform::UiImage>().size * 0.5f;
  platform::Vec3 scale = card.lossy_scale();
  platform::Vec2 at = card.position().xy();
  platform::Rect shown{{at.x - half.x * scale.x, at.y - half.y * scale.y},
                       {at.x + half.x * scale.x, at.y + half.y * scale.y}};
  EXPECT_FALSE(shown.overlaps(t.s().find("Clock").need<platform::Sprite>().world_bounds()));
  EXPECT_GE(shown.min.x, -6.0f);  // inside the frame
}
