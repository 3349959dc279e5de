// Every way out of the game, as a child finds it: in every scene (with the promotion
// configured, each station's end card made, the pause menu and the grown-ups' corner
// opened on the way) every control is pressed; where the parental gate comes up, a
// wrong answer opens nothing and, after the wait, the right one opens exactly one page
// (or, at the cog, the grown-ups' corner, whose own controls are pressed in turn).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.hpp"
#include "platform/ads/DemoPlacementNetwork.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiElementBox.hpp"
#include "platform/ui/UiFrame.hpp"
#include "promo/EndCard.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/gate/GateCode.hpp"
#include "shell/pause/Pause_Menu_Get_Name.hpp"
#include "shell/gate/ParentalGate.hpp"
#include "support/Gate.hpp"
#include "support/GameApp.hpp"

namespace {

using Steps = std::vector<std::string>;  // control paths pressed in order

std::filesystem::path configured_prefs() {
  auto dir = test_support::fresh_prefs_dir();
  platform::Log log;
  log.set_echo(false);
  platform::PreferenceStore store(dir / "preferences.store", log);
  store.set_string("CanshowCustomPopup", "YES");
  for (int n = 1; n <= 7; ++n) {
    store.set_string("Game" + std::to_string(n) + "Url", "https://games.example/app?id=game" + std::to_string(n));
    store.set_string("Image" + std::to_string(n) + "Url", "http://127.0.0.1:9/icons/" + std::to_string(n) + ".png");
  }
  return dir;
}

struct Explorer {
  test_support::GameApp g{
      0, configured_prefs(), true, {{"parental_gate", "true"}, {"ads_backend", "none"}, {"rating_config_url", ""}}};
  platform::Engine& e() { return g.engine(); }
  size_t opened() { return e().system<platform::UrlOpener>().opened().size(); }
  ParentalGate& gate() { return *parental_gate(e()); }
  std::set<std::string> link_controls;
  std::string where;

  // The live controls a press reaches, by path.
  std::vector<std::string> controls() {
    std::vector<std::string> out;
    for (auto* tap : e().scene().live_components<platform::TapButton>()) {
      auto* c = tap->object().get<platform::BoxCollider>();
      if (c && c->live()) out.push_back(tap->object().path());
    }
    for (auto* b : e().scene().live_components<platform::UiButton>())
      if (b->clickable()) out.push_back(b->object().path());
    // Objects that take a press themselves (the pause menu's buttons).
    for (auto* c : e().scene().live_components<platform::BoxCollider>())
      if (!c->object().get<platform::TapButton>() && c->object().get<Pause_Menu_Get_Name>())
        out.push_back(c->object().path());
    return out;
  }
  bool press(const std::string& path) {
    platform::GameObject* o = e().scene().find_any(path);
    if (!o || !o->active_in_hierarchy()) return false;
    platform::Vec2 at = o->position().xy();
    if (auto* c = o->get<platform::BoxCollider>()) {
      at = c->world_rect().center();
    } else if (auto box = platform::ui_element_box(*o)) {
      at = platform::ui_frame::to_world(e(), box->center());
    }
    g.d().tap(at);
    return true;
  }
  // The scene afresh, with what the scene needs to show all it has.
  bool arrive(int scene, bool end_card) {
    if (gate().showing()) gate().close();
    e().load_scene(scene);
    if (!g.run_until_scene(scene, 5)) return false;
    // Presses wait until a station's opening cover is gone.
    g.d().run_until([&] { return !e().scene().try_find("OpeningCover"); }, 5);
    g.d().seconds(0.6);
    if (end_card) EndCard::make(e());
    // The train's rate control slides in as the ride ends; bring it in as that does.
    if (platform::GameObject* rat = e().scene().try_find("rat")) {
      platform::Vec3 p = rat->local_position();
      rat->set_local_position({kLeaveShownX, p.y, p.z});
    }
    g.d().seconds(0.6);
    return true;
  }
  bool replay(int scene, bool end_card, const Steps& steps) {
    if (!arrive(scene, end_card)) return false;
    for (const std::string& s : steps) {
      if (!press(s)) return false;
      g.d().seconds(0.6);
    }
    return true;
  }

  void explore(int scene, bool end_card, const Steps& before, int depth) {
    if (!replay(scene, end_card, before)) return;
    const std::vector<std::string> list = controls();
    std::set<std::string> known(list.begin(), list.end());
    for (const std::string& path : list) {
      Steps steps = before;
      steps.push_back(path);
      const std::string at = where + " > " + path;
      if (!replay(scene, end_card, before)) return;
      const size_t start = opened();
      if (!press(path)) continue;
      g.d().seconds(0.6);
      if (!gate().showing()) {
        EXPECT_EQ(opened(), start) << at << ": a page opened without the gate";
        const bool same_scene = e().current_scene() == scene && !e().load_pending();
        std::vector<std::string> now = controls();
        bool more = false;
        for (const std::string& c : now) more |= !known.count(c);
        if (same_scene && more && depth < 2) explore(scene, end_card, steps, depth + 1);
        continue;
      }
      link_controls.insert(path);
      ASSERT_TRUE(test_support::answer_gate(g.d(), false)) << at;
      g.d().seconds(0.6);
      EXPECT_FALSE(gate().showing()) << at;
      EXPECT_EQ(opened(), start) << at << ": opened past a wrong answer";
      g.d().seconds(GateCode::kFirstWait + 0.5);
      ASSERT_TRUE(replay(scene, end_card, steps)) << at;
      ASSERT_TRUE(gate().showing()) << at << ": not asked again after the wait";
      ASSERT_TRUE(test_support::answer_gate(g.d(), true)) << at;
      g.d().seconds(0.6);
      const size_t pages = opened() - start;
      if (pages == 0 && depth < 2) {
        // Past the gate without a page: a grown-ups' page, whose controls lead on.
        EXPECT_TRUE(e().scene().try_find("GrownUpsPanel") && e().scene().find("GrownUpsPanel").active_in_hierarchy())
            << at << ": passed, yet neither a page nor the grown-ups' corner opened";
        explore_passed(scene, end_card, steps, depth + 1);
      } else {
        EXPECT_EQ(pages, 1u) << at;
      }
    }
  }
  // Like explore(), for controls behind a gate already passed: each is reached by
  // passing it again.
  void explore_passed(int scene, bool end_card, const Steps& steps, int depth) {
    const std::vector<std::string> inside = controls();
    for (const std::string& path : inside) {
      const std::string at = where + " > " + steps.back() + " (passed) > " + path;
      ASSERT_TRUE(replay(scene, end_card, steps)) << at;
      ASSERT_TRUE(test_support::answer_gate(g.d(), true)) << at;
      g.d().seconds(0.6);
      const size_t start = opened();
      if (!press(path)) continue;
      g.d().seconds(0.6);
      if (!gate().showing()) {
        EXPECT_EQ(opened(), start) << at << ": a page opened without the gate";
        continue;
      }
      link_controls.insert(path);
      ASSERT_TRUE(test_support::answer_gate(g.d(), false)) << at;
      g.d().seconds(0.6);
      EXPECT_EQ(opened(), start) << at;
      g.d().seconds(GateCode::kFirstWait + 0.5);
      ASSERT_TRUE(replay(scene, end_card, steps)) << at;
      ASSERT_TRUE(test_support::answer_gate(g.d(), true)) << at;
      g.d().seconds(0.6);
      ASSERT_TRUE(press(path)) << at;
      g.d().seconds(0.6);
      ASSERT_TRUE(test_support::answer_gate(g.d(), true)) << at;
      g.d().seconds(0.6);
      EXPECT_EQ(opened() - start, 1u) << at;
    }
    (void)depth;
  }
};

TEST(EveryLink, EveryControlThatLeadsOutAsksTheGateAndOpensOnlyWhenAnsweredRight) {
  Explorer x;
  ASSERT_TRUE(x.g.run_until_scene(1, 10)) << x.g.log_tail();
  const int scenes = static_cast<int>(x.e().scene_list().size());
  for (int scene = 1; scene < scenes; ++scene)
    for (bool end_card : {false, true}) {
      if (end_card && scene < 3) continue;  // the stations make end cards
      x.where = x.e().scene_list().at(scene).name + (end_card ? " with its end card" : "");
      x.explore(scene, end_card, {}, 0);
    }
  // What a child can reach on these screens and that leads out; the sweep must have met
  // each of them (a control that stopped asking the gate would be missing here).
  for (const char* expected : {"Privacy", "More", "GrownUps", "GrownUpsPanel/PrivacyPolicy", "MoreGames",
                               "RatingPopup/RateButton", "EndCard/EndCard slot 1", "PauseBtn/rate", "rat"}) {
    bool found = false;
    for (const std::string& p : x.link_controls) found |= p == expected || p.ends_with(std::string("/") + expected);
    EXPECT_TRUE(found) << expected;
  }
  std::string all;
  for (const std::string& p : x.link_controls) all += p + "; ";
  std::printf("link controls: %s\n", all.c_str());
}

// The demo ads' ways out: an interstitial's "learn more" and the banner.
TEST(EveryLink, TheDemoAdsLeadOutOnlyPastTheGate) {
  test_support::GameApp g(
      0, test_support::fresh_prefs_dir(), true,
      {{"parental_gate", "true"}, {"ads_backend", "demo"}, {"ads_demo_link_url", "https://ads.example/"}});
  ASSERT_TRUE(g.run_until_scene(1));
  platform::Engine& e = g.engine();
  auto& opener = e.system<platform::UrlOpener>();
  auto shown = [&](const char* name) {
    platform::GameObject* o = e.scene().try_find(name);
    return o && o->active_in_hierarchy();
  };
  auto& placement =
      dynamic_cast<platform::ads::DemoPlacementNetwork&>(e.system<platform::ads::AdNetworks>().placement());
  ASSERT_TRUE(g.d().run_until([&] { return placement.has_interstitial("MainMenuEnd"); }, 2));
  placement.show_interstitial("MainMenuEnd");
  const struct { const char* control; } ways[] = {{"AdLearnMore"}, {"AdBanner"}};
  for (const auto& way : ways) {
    if (std::string(way.control) == "AdBanner") {
      ASSERT_TRUE(g.d().run_until([&] { return shown("AdClose"); }, 3));
      g.d().tap_object("AdClose");
      ASSERT_TRUE(g.d().run_until([&] { return shown("AdBanner"); }, 3));
    }
    const size_t start = opener.opened().size();
    g.d().tap_object(way.control);
    ASSERT_TRUE(test_support::answer_gate(g.d(), false)) << way.control << g.log_tail();
    EXPECT_EQ(opener.opened().size(), start) << way.control;
    g.d().seconds(GateCode::kFirstWait + 0.5);
    if (std::string(way.control) == "AdBanner" && shown("AdScreen")) {  // the menu's next ad came meanwhile
      ASSERT_TRUE(g.d().run_until([&] { return shown("AdClose"); }, 3));
      g.d().tap_object("AdClose");
    }
    g.d().tap_object(way.control);
    ASSERT_TRUE(test_support::answer_gate(g.d(), true)) << way.control << g.log_tail(12);
    EXPECT_EQ(opener.opened().size(), start + 1) << way.control;
  }
}

}  // namespace
