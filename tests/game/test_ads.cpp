// Ad scheduling: the fallback order of every ad moment against scripted networks, the
// rewarded flow of the grown-ups' corner and the rewarded network's strings, and the
// demo networks: child-directed requests, the held game under a full-screen ad, the
// close control, and a network that keeps failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.hpp"
#include "platform/ads/AdScreen.hpp"
#include "platform/ads/DemoPlacementNetwork.hpp"
#include "platform/ads/DemoRewardedNetwork.hpp"
#include "platform/ads/DemoVideoNetwork.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "shell/gate/ParentalGate.hpp"
#include "support/Gate.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/ui/UiText.hpp"
#include "promo/AdEventListener.hpp"
#include "promo/AdPauseListener.hpp"
#include "promo/AdScheduler.hpp"
#include "promo/AdsIds.hpp"
#include "promo/BannerAds.hpp"
#include "promo/PlacementAdListeners.hpp"
#include "platform/scene/Registry.hpp"
#include "promo/PromoRegistry.hpp"
#include "promo/ShowAds.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "stations/cafe/Timer.hpp"
#include "support/GameApp.hpp"
#include "support/TestEngine.hpp"

using namespace cafe;

using platform::GameObject;
using namespace platform::ads;

namespace {

// What the scripted networks were asked to do, in order.
struct Record {
  // The three fakes that can show an ad append to this one list, so comparing the whole vector
  // catches a second ad or the wrong network as well as a missing one.
  std::vector<std::string> shown;   // "placement Static", "banner", "video", "video rewardedVideo"
  std::vector<std::string> cached;  // placements asked to cache
};

// Readiness is whatever the test puts in `ready`: caching does not fill it and showing does not
// use it up, so a placement stays ready until the test clears it.
class FakePlacement : public PlacementNetwork {
 public:
  explicit FakePlacement(Record& r) : r_(r) {}
  std::set<std::string> ready;
  void configure(const std::string&, const std::string&, const AdRequest&) override {}
  bool has_interstitial(const std::string& p) override { return ready.count(p) != 0; }
  void cache_interstitial(const std::string& p) override { r_.cached.push_back(p); }
  void show_interstitial(const std::string& p) override { r_.shown.push_back("placement " + p); }
  // Plays the network's part towards its subscribers: the event goes out through the base class's
  // emit, to whoever is subscribed at that moment.
  void send(const PlacementEvent& e) { emit(e); }

 private:
  Record& r_;
};

// Readiness and the load count sit on the network, not on the ad it makes, because BannerAds holds
// the ad. A test can thus flip `interstitial_ready` long after the ad was created.
class FakeBanner : public BannerNetwork {
 public:
  explicit FakeBanner(Record& r) : r_(r) {}
  bool interstitial_ready = false;
  int interstitial_loads = 0;

  std::unique_ptr<BannerView> make_banner(const std::string&, platform::ads::BannerSize,
                                          platform::ads::BannerPosition) override {
    return std::make_unique<NoneView>();
  }
  std::unique_ptr<InterstitialAd> make_interstitial(const std::string&) override {
    return std::make_unique<Interstitial>(*this);
  }

 private:
  struct NoneView : BannerView {
    void set_handler(BannerEventHandler) override {}
    void load(const AdRequest&) override {}
    void hide() override {}
    void destroy() override {}
  };
  // Reaches the outer class's private record through `net`, which a nested class may do. The ad
  // must not outlive its network, as it keeps a plain reference.
  struct Interstitial : InterstitialAd {
    explicit Interstitial(FakeBanner& n) : net(n) {}
    FakeBanner& net;
    void set_handler(BannerEventHandler) override {}
    void load(const AdRequest&) override { ++net.interstitial_loads; }
    bool is_loaded() const override { return net.interstitial_ready; }
    void show() override { net.r_.shown.push_back("banner"); }
  };
  Record& r_;
};

// A show only records itself and keeps the result handler; nothing ends until the test calls
// end(), so the state during a video can be checked for as long as needed.
class FakeVideo : public VideoNetwork {
 public:
  explicit FakeVideo(Record& r) : r_(r) {}
  std::set<std::string> ready;
  ShowResultHandler pending;
  void initialise(const std::string&, const AdRequest&) override {}
  bool is_ready(const std::string& p) override { return ready.count(p) != 0; }
  void show(const std::string& p, ShowResultHandler on_result) override {
    r_.shown.push_back(p.empty() ? "video" : "video " + p);
    pending = std::move(on_result);
  }
  // The handler moves into a local before it runs, so one that starts another show can store its
  // new handler in `pending` without overwriting the one being executed. With nothing pending the
  // call does nothing.
  void end(ShowResult r) {
    ShowResultHandler h = std::move(pending);
    if (h) h(r);
  }

 private:
  Record& r_;
};

// Counts load requests and never answers them, so a rise in `loads` comes from the game's own
// calls and not from a retry after a reported failure.
class FakeRewarded : public RewardedNetwork {
 public:
  int loads = 0;
  void set_sdk_key(const std::string&) override {}
  void initialise(const AdRequest&) override {}
  void load_rewarded_interstitial() override { ++loads; }
  void preload_interstitial() override {}
  void set_listener(const std::string&) override {}
};

// An engine with the game's ad classes and scripted networks.
struct Scripted : ::testing::Test {
  test_support::TestEngine t;
  Record rec;
  // Borrowed pointers to the fakes, which AdNetworks owns once the constructor has handed them
  // over. They stay valid because moving a unique_ptr leaves the object where it is.
  FakePlacement* placement = nullptr;
  FakeBanner* banner = nullptr;
  FakeVideo* video = nullptr;
  FakeRewarded* rewarded = nullptr;

  Scripted() {
    // AdScheduler has static state, firstTimeOnMainMenu among it, that outlives an engine. Without
    // the reset a test's result would depend on which tests ran before it in the same process.
    AdScheduler::reset_for_tests();
    platform::Registry registry(t.engine.types());
    register_promo_behaviours(registry);
    // A fresh directory for each fixture keeps stored keys, such as the "a" that the event tests
    // read, from leaking between tests.
    t.engine.set_preferences(
        std::make_unique<platform::PreferenceStore>(test_support::fresh_prefs_dir() / "p.yaml", t.engine.log()));
    // The fakes must be in place before the frame below in which BannerAds starts, since it asks
    // the banner network for its ads there and keeps what it gets.
    AdNetworks& ads = t.engine.system<AdNetworks>();
    auto p = std::make_unique<FakePlacement>(rec);
    auto b = std::make_unique<FakeBanner>(rec);
    auto v = std::make_unique<FakeVideo>(rec);
    auto r = std::make_unique<FakeRewarded>();
    // The raw pointers have to be taken before the moves that follow; afterwards p, b, v and r are
    // null.
    placement = p.get(), banner = b.get(), video = v.get(), rewarded = r.get();
    ads.set_placement(std::move(p));
    ads.set_banner(std::move(b));
    ads.set_video(std::move(v));
    ads.set_rewarded(std::move(r));
    GameObject& o = t.scene().create("Ads");
    o.add<BannerAds>();
    t.frames(1);  // BannerAds starts: the banner and its interstitial are requested
  }

  // Makes a scheduler that has not fired yet. The object is switched off before the component is
  // added, so the call type is set by the time a test raises the moment with set_active(true).
  // Switching it off and on again raises the moment once more.
  GameObject& adds(CallType type) {
    GameObject& o = t.scene().create("Adds");
    o.set_active(false);
    o.add<AdScheduler>().CallTypeName = type;
    return o;
  }
  // Compares whole lines, not parts of them, over everything logged since the engine was made. A
  // line from an earlier step of the same test therefore still counts.
  bool logged(const std::string& line) {
    const auto& lines = t.engine.log().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; });
  }
  // For checks that something happened exactly once, which logged() cannot tell from twice.
  int count_logged(const std::string& line) {
    const auto& lines = t.engine.log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; }));
  }
};

using Strings = std::vector<std::string>;

// One row of the fallback table: which networks are ready, and what the moment must then show and
// cache. `banner_ready` means the banner network's interstitial, not the banner strip.
struct FallbackCase {
  CallType type;
  bool placement_ready, banner_ready, video_ready;
  std::string shown;  // "" for nothing
  Strings cached;     // by the moment itself, after the pre-cache
};

// The placement of each moment.
std::string placement_of(CallType type) {
  // Gives the later menu visit's placement; the first visit uses MainMenuStart, so callers must
  // have cleared firstTimeOnMainMenu. The default covers Selection and Pause, which share
  // "Static".
  switch (type) {
    case CallType::MainMenu: return "MainMenuEnd";
    case CallType::GameEnd: return "GameLoopEnd";
    default: return "Static";
  }
}

// Each row gets its own scheduler, activated twice: once to get the pre-cache out of the way and
// once to be measured. For example, a menu row with only the banner ready must show just "banner"
// and cache just "MainMenuEnd": the miss is cached even though another network filled in.
TEST_F(Scripted, EveryMomentFallsBackInItsFixedOrder) {
  const CallType kCaching[] = {CallType::MainMenu, CallType::Selection, CallType::GameEnd};
  std::vector<FallbackCase> cases;
  // MainMenu (a later visit), Selection and GameEnd: their placement, then the
  // banner network's interstitial, then the video; a miss caches the placement.
  for (CallType type : kCaching) {
    const std::string p = placement_of(type);
    cases.push_back({type, true, true, true, "placement " + p, {}});
    cases.push_back({type, true, false, false, "placement " + p, {}});
    cases.push_back({type, false, true, true, "banner", {p}});
    cases.push_back({type, false, true, false, "banner", {p}});
    cases.push_back({type, false, false, true, "video", {p}});
    cases.push_back({type, false, false, false, "", {p}});
  }
  // Pause: banner, video, then "Static"; it never caches.
  cases.push_back({CallType::Pause, true, true, true, "banner", {}});
  // The placement is ready here and still loses to the video, which tells Pause's order apart from
  // that of the other three moments, where the placement comes first.
  cases.push_back({CallType::Pause, true, false, true, "video", {}});
  cases.push_back({CallType::Pause, false, false, true, "video", {}});
  cases.push_back({CallType::Pause, true, false, false, "placement Static", {}});
  cases.push_back({CallType::Pause, false, false, false, "", {}});

  // Otherwise the first menu row would take the delayed MainMenuStart path, and the immediate
  // checks below would find nothing shown.
  AdScheduler::firstTimeOnMainMenu = false;
  for (const FallbackCase& c : cases) {
    GameObject& o = adds(c.type);
    o.set_active(true);  // made: the pre-cache runs once
    o.set_active(false);
    // The first activation raised the moment too, with the readiness left by the previous row.
    // Clearing the record after it leaves only the second activation to be judged.
    rec = {};
    placement->ready.clear();
    if (c.placement_ready) placement->ready.insert(placement_of(c.type));
    banner->interstitial_ready = c.banner_ready;
    video->ready.clear();
    if (c.video_ready) video->ready.insert("");

    o.set_active(true);
    SCOPED_TRACE("moment " + std::to_string(static_cast<int>(c.type)) + " placement " +
                 std::to_string(c.placement_ready) + " banner " + std::to_string(c.banner_ready) + " video " +
                 std::to_string(c.video_ready));
    EXPECT_EQ(rec.shown, c.shown.empty() ? Strings{} : Strings{c.shown});
    EXPECT_EQ(rec.cached, c.cached);
    t.scene().remove(o);
    t.frames(1);
  }
}

TEST_F(Scripted, MadeItPreCachesTheMissingPlacementsInOrder) {
  // "Static" is ready and so must be missing from the requests. Pause is the moment used because
  // it caches nothing itself, which leaves the pre-cache alone in the list.
  placement->ready = {"Static"};
  GameObject& o = adds(CallType::Pause);
  o.set_active(true);
  EXPECT_EQ(rec.cached, (Strings{"MainMenuStart", "GameLoopEnd", "MainMenuEnd"}));
}

// The two waits bracket the delay: nothing at 2.9 s, the ad at 3.1 s, so it must fall between
// them.
TEST_F(Scripted, TheFirstMenuMomentWaitsItsDelayForMainMenuStartLaterOnesUseMainMenuEndAtOnce) {
  placement->ready = {"MainMenuStart", "MainMenuEnd"};
  GameObject& menu = adds(CallType::MainMenu);
  menu.set_active(true);
  EXPECT_TRUE(rec.shown.empty());
  // The flag drops on activation, not when the ad appears, so the first visit is used up even
  // while its ad is still waiting.
  EXPECT_FALSE(AdScheduler::firstTimeOnMainMenu);
  t.driver.seconds(2.9);
  EXPECT_TRUE(rec.shown.empty());
  t.driver.seconds(0.2);
  EXPECT_EQ(rec.shown, Strings{"placement MainMenuStart"});

  // The menu again, in the same run: at once, the later placement.
  menu.set_active(false);
  rec = {};
  menu.set_active(true);
  EXPECT_EQ(rec.shown, Strings{"placement MainMenuEnd"});
  // Longer than the delay, so a timer left over from the first visit or wrongly started by this
  // one would add a second ad to the record.
  t.driver.seconds(4);
  EXPECT_EQ(rec.shown, Strings{"placement MainMenuEnd"});
}

TEST_F(Scripted, AMissedFirstMenuMomentCachesMainMenuStartAndFallsBack) {
  video->ready = {""};
  adds(CallType::MainMenu).set_active(true);
  // Drops the pre-cache, which also asked for MainMenuStart. The request found below is therefore
  // a new one, made when the delay ran out and the placement was still missing.
  rec = {};
  t.driver.seconds(3.1);
  EXPECT_EQ(rec.cached, Strings{"MainMenuStart"});
  EXPECT_EQ(rec.shown, Strings{"video"});
}

TEST_F(Scripted, NoReadyNetworkLeavesEveryMomentSilent) {
  AdScheduler::firstTimeOnMainMenu = false;
  for (CallType type : {CallType::MainMenu, CallType::Selection, CallType::Pause, CallType::GameEnd})
    adds(type).set_active(true);
  // Waits past the first menu moment's delay as well, so an ad that came late would still be
  // caught.
  t.driver.seconds(4);
  EXPECT_TRUE(rec.shown.empty());
}

// The grown-ups' corner: its two video buttons and a ShowAds on "Canvas".
struct Corner : Scripted {
  GameObject* simple = nullptr;
  GameObject* rewarded_button = nullptr;
  ShowAds* show = nullptr;
  Corner() {
    GameObject& canvas = t.scene().create("Canvas");
    simple = &t.scene().create("simple", &canvas);
    rewarded_button = &t.scene().create("rewarded", &canvas);
    show = &canvas.add<ShowAds>();
    // The buttons are assigned before the frame that starts ShowAds, so it never runs without
    // them.
    show->simple = *simple;
    show->rewarded = *rewarded_button;
    t.frames(1);
  }
  // True only with both buttons on, so a false result may mean that just one is hidden. Tests that
  // care which one look at them separately.
  bool buttons_shown() const { return simple->active_self() && rewarded_button->active_self(); }
};

// Hides both buttons during the video, then expects the reward line and the rewarded button back
// on Finished. The second end() checks that one show cannot pay out twice.
TEST_F(Corner, AFinishedRewardedVideoGrantsTheRewardOnce) {
  video->ready = {"rewardedVideo"};
  show->ShowRewardedVideoAd();
  EXPECT_EQ(rec.shown, Strings{"video rewardedVideo"});
  EXPECT_FALSE(simple->active_self());
  EXPECT_FALSE(rewarded_button->active_self());
  video->end(ShowResult::Finished);
  EXPECT_TRUE(logged("The ad was successfully shown."));
  EXPECT_EQ(count_logged("Reward Received"), 1);
  EXPECT_TRUE(rewarded_button->active_self());
  video->end(ShowResult::Finished);  // no second result for one show
  EXPECT_EQ(count_logged("Reward Received"), 1);
}

TEST_F(Corner, ASkippedFailedOrMissingRewardedVideoGrantsNothingAndBringsTheButtonsBack) {
  for (ShowResult r : {ShowResult::Skipped, ShowResult::Failed}) {
    video->ready = {"rewardedVideo"};
    show->ShowRewardedVideoAd();
    EXPECT_FALSE(buttons_shown());
    video->end(r);
    EXPECT_TRUE(buttons_shown());
  }
  EXPECT_TRUE(logged("The ad was skipped before reaching the end."));
  EXPECT_TRUE(logged("The ad failed to be shown."));
  // With no video ready there is no result to wait for, so the buttons must be back as soon as the
  // call returns.
  video->ready.clear();
  show->ShowRewardedVideoAd();
  EXPECT_TRUE(buttons_shown());
  EXPECT_EQ(count_logged("Reward Received"), 0);
}

// Unlike the rewarded video, this one hides only the rewarded button while it plays; the simple
// button stays on throughout. When nothing is ready, no show may reach the network at all.
TEST_F(Corner, TheSimpleVideoBringsTheButtonsBackWhenItCannotPlayOrEndsEarly) {
  show->ShowVideoAd();  // not ready
  EXPECT_TRUE(buttons_shown());
  EXPECT_TRUE(rec.shown.empty());
  for (ShowResult r : {ShowResult::Skipped, ShowResult::Failed}) {
    video->ready = {""};
    show->ShowVideoAd();
    EXPECT_TRUE(simple->active_self());
    EXPECT_FALSE(rewarded_button->active_self());
    video->end(r);
    EXPECT_TRUE(buttons_shown());
  }
}

// Plays the same placement as ShowRewardedVideoAd but leaves both buttons alone, so the two calls
// are not interchangeable for the corner's screen.
TEST_F(Corner, ShowRewardedAdKeepsTheButtons) {
  video->ready = {"rewardedVideo"};
  show->ShowRewardedAd();
  EXPECT_TRUE(buttons_shown());
  EXPECT_EQ(rec.shown, Strings{"video rewardedVideo"});
}

// The rewarded network's strings, at both receivers on one object.
struct Strings_ : Corner {
  AdEventListener* listener = nullptr;
  Strings_() {
    GameObject& o = t.scene().create("AdsReceiver");
    listener = &o.add<AdEventListener>();
    o.add<AdPauseListener>();
    t.frames(1);
  }
  // Delivers the string to each receiver on the object, so the listener and the pause listener
  // both react, and the checks see their combined effect.
  void send(const std::string& ev) {
    for (auto* r : t.scene().find("AdsReceiver").get_all<AdEventReceiver>()) r->onAdEventReceived(ev);
  }
  platform::AudioSystem& audio() { return t.engine.system<platform::AudioSystem>(); }
};

TEST_F(Strings_, EventStringsMuteAndPauseTheGameAndGiveItBack) {
  send("DISPLAYEDINTER");
  EXPECT_EQ(audio().master_volume(), 0.0f);
  EXPECT_EQ(t.engine.clock().time_scale(), 0.0f);
  EXPECT_TRUE(audio().paused());
  // The listener's side of the event can be read from the preferences: key "a" holds the last
  // string handled.
  EXPECT_EQ(t.engine.preferences().get_string("a"), "DISPLAYEDINTER");
  send("HIDDENINTER");
  EXPECT_EQ(audio().master_volume(), 1.0f);
  EXPECT_EQ(t.engine.clock().time_scale(), 1.0f);
  EXPECT_FALSE(audio().paused());
  send("VIDEOBEGAN");
  EXPECT_EQ(t.engine.clock().time_scale(), 0.0f);
  send("VIDEOSTOPPED");
  EXPECT_EQ(t.engine.clock().time_scale(), 1.0f);
  EXPECT_EQ(audio().master_volume(), 1.0f);
  // Compared with a count taken here rather than with zero, because starting the listener may
  // already have asked for loads. The point is that LOADEDINTER itself asks for none.
  const int loads = rewarded->loads;
  send("LOADEDINTER");
  EXPECT_EQ(rewarded->loads, loads);
}

// The amount is the field after the first bar: "REWARDAPPROVEDINFO|2.5|x" gives 2.5 and the rest
// is ignored, while "many", an empty field or no field gives 0. A bad amount must still grant the
// reward and request the next ad, or the player would lose both.
TEST_F(Strings_, AnApprovedRewardIsStoredGrantedAndTheNextOneLoaded) {
  struct Case {
    const char* ev;
    double amount;
  };
  // Without an amount, or with one that is no number, the reward still counts as 0.
  const Case kCases[] = {{"REWARDAPPROVEDINFO|5", 5},
                         {"REWARDAPPROVEDINFO", 0},
                         {"REWARDAPPROVEDINFO|many", 0},
                         {"REWARDAPPROVEDINFO|", 0},
                         {"REWARDAPPROVEDINFO|2.5|x", 2.5}};
  int granted = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ev);
    // Hidden by hand, so that finding it active afterwards proves this grant brought it back.
    rewarded_button->set_active(false);
    const int loads = rewarded->loads;
    listener->onAdEventReceived(c.ev);
    EXPECT_EQ(listener->last_amount(), c.amount);
    // The log is not cleared between rows, so the expected total climbs from 1 to 5; a row that
    // granted twice or not at all breaks it.
    EXPECT_EQ(count_logged("Reward Received"), ++granted);
    EXPECT_TRUE(rewarded_button->active_self());
    EXPECT_EQ(rewarded->loads, loads + 1);
    // An approved reward leaves this fixed text under "a" in place of the event string that the
    // other events store.
    EXPECT_EQ(t.engine.preferences().get_string("a"), "rewarded ad is called");
  }
  // The handling goes on afterwards.
  send("DISPLAYEDINTER");
  EXPECT_EQ(audio().master_volume(), 0.0f);
}

// Display and Close must work as a pair on the time scale, 0 and then back to 1. The failure line
// puts the error before the location, although the event carries them the other way round.
TEST_F(Scripted, PlacementEventsLogPauseAndAnswerYes) {
  GameObject& o = t.scene().create("Listeners");
  o.add<PlacementAdListeners>();
  placement->send({PlacementEventKind::Cache, PlacementUnit::Interstitial, "Static", ""});
  placement->send({PlacementEventKind::FailToLoad, PlacementUnit::Interstitial, "GameLoopEnd", "no fill"});
  EXPECT_TRUE(logged("didCacheInterstitial: Static"));
  EXPECT_TRUE(logged("didFailToLoadInterstitial: no fill at location GameLoopEnd"));
  placement->send({PlacementEventKind::Display, PlacementUnit::Interstitial, "Static", ""});
  EXPECT_EQ(t.engine.clock().time_scale(), 0.0f);
  placement->send({PlacementEventKind::Close, PlacementUnit::Interstitial, "Static", ""});
  EXPECT_EQ(t.engine.clock().time_scale(), 1.0f);
  // Switching the object off must end the subscription: the network outlives the listeners, and
  // the event sent next has to pass without a log line.
  o.set_active(false);  // unsubscribed
  placement->send({PlacementEventKind::Cache, PlacementUnit::Interstitial, "MainMenuEnd", ""});
  EXPECT_FALSE(logged("didCacheInterstitial: MainMenuEnd"));
}

// The demo networks in the whole game, menu first.
struct Demo : ::testing::Test {
  std::unique_ptr<test_support::GameApp> g;
  // From the loading scene (where the ad objects are) to the menu.
  void start(std::map<std::string, std::string> settings = {}) {
    // Set here, over whatever the caller passed, so each of these tests runs on the demo networks.
    settings["ads_backend"] = "demo";
    g = std::make_unique<test_support::GameApp>(0, test_support::fresh_prefs_dir(), true, settings);
    // ASSERT macros need a function returning void, which is why start() reports no result. A
    // failure leaves start() only; the calling test carries on with its next line.
    ASSERT_TRUE(g->run_until_scene(1));
  }
  // The menu's own first ad stays away.
  void start_without_placements(std::map<std::string, std::string> settings = {}) {
    // Turns off the placement network alone; start() still selects the demo backend for the rest.
    // Without it the menu's delayed first ad could appear in the middle of a test about another
    // network.
    settings["ads_placement_backend"] = "none";
    start(settings);
  }
  AdNetworks& ads() { return g->engine().system<AdNetworks>(); }
  // Null both for an object that does not exist and for one that is switched off, itself or
  // through a parent, so tests can ask one question for "visible now".
  GameObject* shown(const char* name) {
    GameObject* o = g->engine().scene().try_find(name);
    return o && o->active_in_hierarchy() ? o : nullptr;
  }
  // Waits in the driver's time, not the game clock's. That matters under an ad, where the game
  // clock stands still while the ad's own controls still have to appear.
  bool wait_for(const char* name, double seconds) {
    return g->d().run_until([&] { return shown(name) != nullptr; }, seconds);
  }
};

TEST_F(Demo, EveryRequestIsChildDirectedAndCarriesNoIdentifier) {
  start();
  // The menu's own first ad, which comes after its delay. Waiting for it gives the networks time
  // to make their opening requests before the log is read.
  ASSERT_TRUE(wait_for("AdScreen", 6));
  int requests = 0;
  for (const auto& l : g->engine().log().lines()) {
    // Only request lines are held to the rules; the count kept beside them stops the test from
    // passing on a log without any.
    if (l.text.find(" request: ") == std::string::npos) continue;
    ++requests;
    EXPECT_NE(l.text.find("child_directed=yes"), std::string::npos) << l.text;
    EXPECT_NE(l.text.find("under_age=yes"), std::string::npos) << l.text;
    EXPECT_NE(l.text.find("personalised=no"), std::string::npos) << l.text;
    EXPECT_NE(l.text.find("device_id=none"), std::string::npos) << l.text;
    // No setting's value (ids, keys) reaches the log.
    EXPECT_EQ(l.text.find("demo-"), std::string::npos) << l.text;
  }
  // Placement session and caches, video, banner view and interstitial, rewarded.
  EXPECT_GE(requests, 9);
}

TEST_F(Demo, TheGameStandsStillAndSilentUnderAnAdWhateverTheSceneDoes) {
  start();
  platform::Engine& e = g->engine();
  auto& placement = dynamic_cast<DemoPlacementNetwork&>(ads().placement());
  placement.cache_interstitial("Static");
  g->d().seconds(1);
  ASSERT_TRUE(placement.has_interstitial("Static"));
  placement.show_interstitial("Static");
  ASSERT_TRUE(shown("AdScreen"));
  // A scene load asked for in the same frame goes through under it.
  e.load_scene(2);
  // Taken with the ad already up and compared after the scene load and a further second. Exact
  // equality is right, since a held clock adds nothing at all, not even during the load's frames.
  const double before = e.clock().time();
  g->d().frames(3);
  ASSERT_EQ(g->scene(), 2);
  EXPECT_TRUE(shown("AdScreen"));
  // A scene sets the time scale back to 1 (the cafe's countdown does): still held.
  e.clock().set_time_scale(1);
  // The hold is separate from the time scale and the audio pause: resetting both, as a scene may
  // do, must not let the game run on under the ad.
  e.system<platform::AudioSystem>().set_paused(false);
  g->d().seconds(1);
  EXPECT_EQ(e.clock().time(), before);
  EXPECT_TRUE(e.system<platform::AudioSystem>().held());
  // The close control comes within 5 s; closing gives the game back.
  ASSERT_TRUE(wait_for("AdClose", 4));
  g->d().tap_object("AdClose");
  EXPECT_FALSE(shown("AdScreen"));
  g->d().seconds(0.5);
  EXPECT_GT(e.clock().time(), before);
  EXPECT_FALSE(e.system<platform::AudioSystem>().held());
  EXPECT_FALSE(e.system<platform::AudioSystem>().paused());
}

// What the demo ads show is the game's data: the settings' adverts, one after another.
TEST_F(Demo, TheAdvertsAreTheSettingsInTurn) {
  // Five numbered texts, for instance "ads_demo_advert_3_line" set to "advert 3", so the line on
  // screen tells which advert was picked.
  std::map<std::string, std::string> adverts;
  for (int n = 1; n <= 5; ++n)
    adverts["ads_demo_advert_" + std::to_string(n) + "_line"] = "advert " + std::to_string(n);
  start(adverts);
  auto& placement = dynamic_cast<DemoPlacementNetwork&>(ads().placement());
  std::vector<int> seen;
  for (int k = 0; k < 2; ++k) {
    placement.cache_interstitial("Static");
    g->d().seconds(1);
    ASSERT_TRUE(placement.has_interstitial("Static"));
    placement.show_interstitial("Static");
    ASSERT_TRUE(shown("AdLine"));
    const std::string line = shown("AdLine")->need<platform::UiText>().text;
    // Must hold before the number is read: "advert " is 7 characters, so substr(7) leaves the
    // digits for stoi, which would throw on other text.
    ASSERT_EQ(line.rfind("advert ", 0), 0u) << line;
    seen.push_back(std::stoi(line.substr(7)));
    ASSERT_TRUE(wait_for("AdClose", 4));
    g->d().tap_object("AdClose");
    g->d().frames(2);
  }
  // Checks the step rather than fixed numbers, as the first advert seen here need not be number 1.
  // After 2 comes 3, and after 5 comes 5 % 5 + 1 = 1.
  EXPECT_EQ(seen[1], seen[0] % 5 + 1);
}

// Covers two ways for a show to end without the player: the network's own fault, and the ad screen
// being removed from the scene. Both must report Failed and release the hold, or the game would
// stay frozen.
TEST_F(Demo, AShowThatFailsHalfWayOrIsTakenAwayGivesTheGameBack) {
  start_without_placements({{"ads_demo_fault", "show"}});
  platform::Engine& e = g->engine();
  auto& video = dynamic_cast<DemoVideoNetwork&>(ads().video());
  ASSERT_TRUE(g->d().run_until([&] { return video.is_ready(""); }, 2));
  // Starts as the opposite of what is expected, so a handler that is never called fails the check.
  ShowResult result = ShowResult::Finished;
  video.show("", [&](ShowResult r) { result = r; });
  EXPECT_TRUE(ads().game_held());
  g->d().seconds(4);
  EXPECT_FALSE(shown("AdScreen"));
  EXPECT_EQ(result, ShowResult::Failed);
  EXPECT_FALSE(ads().game_held());
  EXPECT_FALSE(e.clock().held());

  video.set_fault(platform::ads::DemoFault::None);
  // Readiness has to return after the failed show, which proves that the failure did not leave the
  // network stuck.
  ASSERT_TRUE(g->d().run_until([&] { return video.is_ready(""); }, 2));
  video.show("", [&](ShowResult r) { result = r; });
  ASSERT_TRUE(shown("AdScreen"));
  // Takes the screen away from outside, without the close control, and gives the ad one frame to
  // notice.
  e.scene().remove(*shown("AdScreen"));
  g->d().frames(1);
  EXPECT_EQ(result, ShowResult::Failed);
  EXPECT_FALSE(ads().game_held());
}

// The first show is skipped and the second left to run. The skip control must be absent at the
// start yet arrive within 5 s, and the two ways out must report different results.
TEST_F(Demo, AVideoCanBeSkippedWithinFiveSecondsAndFinishedOnesClose) {
  start_without_placements();
  auto& video = dynamic_cast<DemoVideoNetwork&>(ads().video());
  ASSERT_TRUE(g->d().run_until([&] { return video.is_ready("rewardedVideo"); }, 2));
  ShowResult result = ShowResult::Failed;
  video.show("rewardedVideo", [&](ShowResult r) { result = r; });
  EXPECT_FALSE(shown("AdSkip"));
  ASSERT_TRUE(wait_for("AdSkip", 5));
  g->d().tap_object("AdSkip");
  EXPECT_EQ(result, ShowResult::Skipped);

  // A show uses the video up, so the next one has to wait until it is ready again.
  ASSERT_TRUE(g->d().run_until([&] { return video.is_ready("rewardedVideo"); }, 2));
  video.show("rewardedVideo", [&](ShowResult r) { result = r; });
  // Left alone, the video plays through to its close control, and closing it then counts as
  // Finished, not Skipped.
  ASSERT_TRUE(wait_for("AdClose", 7));
  g->d().tap_object("AdClose");
  EXPECT_EQ(result, ShowResult::Finished);
}

// Both ways out of the game go through the same gate. A tap may only raise it; the address opens
// once the gate has been answered correctly.
TEST_F(Demo, LearnMoreAndTheBannerLeaveTheGameOnlyPastTheParentalGate) {
  start({{"parental_gate", "true"}});
  auto& placement = dynamic_cast<DemoPlacementNetwork&>(ads().placement());
  ASSERT_TRUE(g->d().run_until([&] { return placement.has_interstitial("MainMenuEnd"); }, 2));
  placement.show_interstitial("MainMenuEnd");
  g->d().tap_object("AdLearnMore");
  auto& gate = *parental_gate(g->engine());
  auto& opener = g->engine().system<platform::UrlOpener>();
  ASSERT_TRUE(gate.showing());
  // Checked while the gate is up. The opened list only grows in this test, so it reads 0, 1, still
  // 1 under the second gate, and then 2.
  EXPECT_TRUE(opener.opened().empty());
  ASSERT_TRUE(test_support::answer_gate(g->d(), true));
  EXPECT_EQ(opener.opened().size(), 1u);

  // The banner too.
  ASSERT_TRUE(wait_for("AdClose", 3));
  g->d().tap_object("AdClose");
  ASSERT_TRUE(shown("AdBanner"));
  g->d().tap_object("AdBanner");
  ASSERT_TRUE(gate.showing());
  EXPECT_EQ(opener.opened().size(), 1u);
  ASSERT_TRUE(test_support::answer_gate(g->d(), true));
  EXPECT_EQ(opener.opened().size(), 2u);
}

TEST_F(Demo, ARewardedNetworkThatKeepsFailingIsAskedAgainAfterEverLongerWaits) {
  start_without_placements({{"ads_demo_fault", "load"}});
  auto& net = dynamic_cast<DemoRewardedNetwork&>(ads().rewarded());
  auto& listener = g->engine().scene().find("AdsReceiver").need<AdEventListener>();
  // Two minutes of failures: loads after about 1, 2, 4, 8, 16, 32 and 60 s of waiting.
  g->d().seconds(120);
  // With no load time, requests would fall at 0, 1, 3, 7, 15, 31 and 63 s, seven in all, and the
  // next at 123 s is too late. The range leaves room for the time each failing load takes.
  EXPECT_GE(net.loads(), 6);
  EXPECT_LE(net.loads(), 9);
  EXPECT_EQ(listener.retry_wait(), AdEventListener::kLongestRetry);
  // Back online: the next success resets the wait.
  net.set_fault(platform::ads::DemoFault::None);
  // Just over the longest wait, so the retry already scheduled is certain to come due, and it now
  // succeeds.
  g->d().seconds(61);
  EXPECT_TRUE(net.rewarded_loaded());
  EXPECT_EQ(listener.retry_wait(), AdEventListener::kFirstRetry);
}

TEST_F(Demo, TheDemoRewardedNetworkSendsItsStringsAndItsVideoGrantsOnce) {
  start_without_placements();
  auto& net = dynamic_cast<DemoRewardedNetwork&>(ads().rewarded());
  ASSERT_TRUE(g->d().run_until([&] { return net.rewarded_loaded(); }, 2));
  ASSERT_TRUE(net.show_rewarded());
  platform::Engine& e = g->engine();
  // Read with no frame run since the show, so the event must be handled, and the sound muted,
  // inside the call itself.
  EXPECT_EQ(e.preferences().get_string("a"), "VIDEOBEGAN");
  EXPECT_EQ(e.system<platform::AudioSystem>().master_volume(), 0.0f);
  ASSERT_TRUE(wait_for("AdClose", 7));
  g->d().tap_object("AdClose");
  int rewards = 0;
  // Adds up the comparisons as 0 or 1, giving the number of reward lines.
  for (const auto& l : e.log().lines()) rewards += l.text == "Reward Received";
  EXPECT_EQ(rewards, 1);
  // The last string stored, so the stop event arrives after the reward has been dealt with and has
  // the final word on volume and time scale.
  EXPECT_EQ(e.preferences().get_string("a"), "VIDEOSTOPPED");
  EXPECT_EQ(e.system<platform::AudioSystem>().master_volume(), 1.0f);
  EXPECT_EQ(e.clock().time_scale(), 1.0f);

  // Its interstitial: shown, then hidden again.
  ASSERT_TRUE(net.show_interstitial());
  EXPECT_EQ(e.preferences().get_string("a"), "DISPLAYEDINTER");
  EXPECT_EQ(e.system<platform::AudioSystem>().master_volume(), 0.0f);
  EXPECT_EQ(e.clock().time_scale(), 0.0f);
  ASSERT_TRUE(wait_for("AdClose", 3));
  g->d().tap_object("AdClose");
  EXPECT_EQ(e.preferences().get_string("a"), "HIDDENINTER");
  EXPECT_EQ(e.system<platform::AudioSystem>().master_volume(), 1.0f);
  EXPECT_EQ(e.clock().time_scale(), 1.0f);
  EXPECT_FALSE(e.system<platform::AudioSystem>().paused());
}


TEST_F(Demo, ThePauseMenuShowsAnAdWithoutCachingAndTheStationWaitsUnderIt) {
  start_without_placements();
  platform::Engine& e = g->engine();
  BannerAds* banner = BannerAds::in(e);
  ASSERT_NE(banner, nullptr);
  // The pause moment tries the banner network first, so its interstitial must be loaded before the
  // button is tapped.
  ASSERT_TRUE(g->d().run_until([&] { return banner->IsInterstitialReady(); }, 2));
  e.load_scene(3);
  ASSERT_TRUE(g->run_until_scene(3));
  // The tap waits until the station's opening cover is gone from the scene.
  ASSERT_TRUE(g->d().run_until([&] { return !e.scene().try_find("OpeningCover"); }, 5));
  g->d().tap_object("PauseBtn");
  ASSERT_TRUE(shown("AdScreen")) << g->log_tail();
  EXPECT_TRUE(ads().game_held());
  const double before = e.clock().time();
  g->d().seconds(1);
  EXPECT_EQ(e.clock().time(), before);
  ASSERT_TRUE(wait_for("AdClose", 4));
  g->d().tap_object("AdClose");
  EXPECT_FALSE(ads().game_held());
  g->d().seconds(0.2);
  EXPECT_GT(e.clock().time(), before);
  // Closing the ad ends the hold but leaves the pause menu's ad object switched on: the clock runs
  // again without the menu having been dismissed.
  EXPECT_TRUE(e.scene().find_any("Adds")->active_self());
}


TEST_F(Demo, TheBannerSitsAtTheScreensEdgeInTheBandBelowTheFrameWhereThereIsOne) {
  start();
  ASSERT_TRUE(wait_for("AdBanner", 2));
  auto& render = g->engine().system<platform::RenderSystem>();
  struct Case {
    int w, h;
    float y;  // the strip's centre, design-frame units (the frame is 8 high)
  };
  // 64 dp to the unit: a 320 x 50 banner is 5 x 0.78125.
  const float half = 0.78125f / 2;
  // The frame is 12 x 8 units. At 1200 x 900 a unit is 100 pixels, so the screen is 9 units high,
  // its edge lies at -4.5 and the centre at -4.5 + 0.390625 = -4.109375; the strip reaches a
  // little into the frame. At 1000 x 1000 the screen is 12 units high, the edge is at -6, and the
  // strip fits the band completely.
  const Case kCases[] = {{1200, 800, -4 + half},     // 3:2: no band, at the frame's edge
                         {1600, 800, -4 + half},     // wider: bands only at the sides
                         {1200, 900, -4.5f + half},  // 4:3: a band of 0.5 takes most of it
                         {1000, 1000, -6 + half}};   // square: wholly in the band of 2
  for (const Case& c : kCases) {
    render.set_screen(c.w, c.h);
    // The strip is placed again only as the game runs, so a frame must pass after the screen
    // changes.
    g->d().frames(1);
    EXPECT_NEAR(shown("AdBanner")->position().y, c.y, 1e-4) << c.w << " x " << c.h;
    EXPECT_NEAR(shown("AdBanner")->position().x, 0, 1e-4);
  }
}


TEST_F(Demo, TheSettingsReachTheirConsumersAndMakeTheStoreAddress) {
  start({{"ads_banner_unit_id", "unit-b"},
         {"ads_interstitial_unit_id", "unit-i"},
         {"ads_banner_position", "TopLeft"},
         {"ads_banner_size", "SmartBanner"},
         {"ads_rewarded_sdk_key", "key-r"},
         {"store_page_prefix", "https://s/?id="},
         {"application_id", "org.example.game"}});
  platform::Engine& e = g->engine();
  BannerAds* banner = BannerAds::in(e);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->bannerID, "unit-b");
  EXPECT_EQ(banner->interstitialID, "unit-i");
  // The leading :: picks the game's own enum. The using directive also brings in platform::ads's
  // type of the same name, and the bare name would be ambiguous.
  EXPECT_EQ(banner->bannerPosition, ::BannerPosition::TopLeft);
  EXPECT_EQ(banner->bannerSize, ::BannerSize::SmartBanner);
  EXPECT_EQ(e.scene().find("AdsReceiver").need<AdEventListener>().sdkKey, "key-r");
  // The address is the prefix followed directly by the application id, so the prefix setting must
  // end exactly where the id begins.
  EXPECT_EQ(AdsIds::appId, "https://s/?id=org.example.game");
  // Both kept across scene loads, once each.
  e.load_scene(2);
  ASSERT_TRUE(g->run_until_scene(2));
  e.load_scene(1);
  ASSERT_TRUE(g->run_until_scene(1));
  // Coming back to a scene must neither lose the kept objects nor add a second set, which would
  // request and handle everything twice.
  EXPECT_EQ(e.scene().live_components<BannerAds>().size(), 1u);
  EXPECT_EQ(e.scene().live_components<AdEventListener>().size(), 1u);
  // A SmartBanner spans the screen at its top left.
  ASSERT_TRUE(wait_for("AdBanner", 2));
  // The frame's top is at 4, so a centre above 3.5 places the strip against the upper edge.
  EXPECT_GT(shown("AdBanner")->position().y, 3.5f);
}


TEST_F(Demo, TheCafeLaunchedUnderTheMapsAdWaitsForItCountdownAndAll) {
  start();
  platform::Engine& e = g->engine();
  // Must be stored before the map is entered, so that the map finds the cafe unlocked.
  e.preferences().set_int("Sel3", 1);  // the cafe is open
  auto& placement = dynamic_cast<DemoPlacementNetwork&>(ads().placement());
  // The menu's own first ad, closed at once.
  ASSERT_TRUE(wait_for("AdClose", 6));
  g->d().tap_object("AdClose");
  g->d().tap_object("Play");
  ASSERT_TRUE(g->run_until_scene(2));
  // The map's moment shows "Static"; if it were not ready, another network or none would answer
  // and the hold would not be tested on this path.
  ASSERT_TRUE(g->d().run_until([&] { return placement.has_interstitial("Static"); }, 3));
  PlayContext play{g->d()};
  ASSERT_TRUE(wait_for_map(play));
  // The map asks for the cafe and shows its ad in the same frame.
  ASSERT_TRUE(launch_station(play, "cafe")) << g->log_tail();
  ASSERT_EQ(e.current_scene_name(), "cafe");
  ASSERT_TRUE(shown("AdScreen"));
  auto& timer = e.scene().find("Timer").need<Timer>();
  const double before = e.clock().time();
  g->d().seconds(1.5);
  EXPECT_EQ(e.clock().time(), before);
  // The cafe is loaded but its countdown may not begin under the ad, or the player would lose time
  // to it unseen.
  EXPECT_FALSE(timer.started());
  ASSERT_TRUE(wait_for("AdClose", 2));
  g->d().tap_object("AdClose");
  // Enough for the countdown to start once the ad is gone. The last check allows for up to half a
  // second of the 3.5 s not reaching the game clock.
  g->d().seconds(3.5);
  EXPECT_TRUE(timer.started());
  EXPECT_EQ(e.clock().time_scale(), 1.0f);
  EXPECT_GT(e.clock().time(), before + 3);
}

}  // namespace
