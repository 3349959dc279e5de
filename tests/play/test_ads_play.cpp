// The whole autoplay with each ad backend: with "none" nothing of the ads shows or
// holds the game; with "demo" the autoplay meets interstitials at the menu, the map and
// the end cards, closes them as a child would, and still completes every station.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/autoplay/Autoplay.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "shell/gate/ParentalGate.hpp"
#include "support/Gate.hpp"
#include "support/GameApp.hpp"

namespace fs = std::filesystem;

namespace {

int count_lines(platform::Engine& e, const std::string& part) {
  int n = 0;
  for (const auto& l : e.log().lines()) n += l.text.find(part) != std::string::npos;
  return n;
}

}  // namespace

TEST(AdsPlay, WithNoNetworksTheGamePlaysAsWithoutAds) {
  test_support::GameApp g(0, test_support::fresh_prefs_dir(), true, {{"ads_backend", "none"}});
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();
  EXPECT_EQ(count_lines(g.engine(), "game held"), 0);
  EXPECT_EQ(count_lines(g.engine(), "demo ads"), 0);
  EXPECT_EQ(count_lines(g.engine(), "autoplay: closed an ad"), 0);
  EXPECT_EQ(g.engine().scene().try_find("AdBanner"), nullptr);
}

TEST(AdsPlay, WithTheDemoNetworksEveryStationIsStillCompletedPastTheAds) {
  fs::path dir = fs::temp_directory_path() / ("metro-ads-tour-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  test_support::GameApp g(0, test_support::fresh_prefs_dir(), true, {{"ads_backend", "demo"}});
  g.engine().install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(g.engine(), dir);
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();
  platform::Engine& e = g.engine();
  // The banner was up the whole tour and never lay over a control a child must touch.
  EXPECT_EQ(count_lines(e, "the banner covers"), 0) << g.log_tail();
  // The first menu ad, one at each of two station launches, one at each end card.
  EXPECT_GE(count_lines(e, "autoplay: closed an ad"), 5) << g.log_tail();
  EXPECT_EQ(count_lines(e, "didDisplayInterstitial: MainMenuStart"), 1);
  EXPECT_GE(count_lines(e, "didDisplayInterstitial: Static"), 2);
  // The end cards (security check and token counter at least).
  EXPECT_GE(count_lines(e, "didDisplayInterstitial: GameLoopEnd"), 2);
  EXPECT_GE(count_lines(e, "game held"), 5);
  EXPECT_EQ(count_lines(e, "game held"), count_lines(e, "game goes on"));
  EXPECT_FALSE(e.clock().held());
  EXPECT_EQ(e.preferences().get_int("Sel2"), 1);
  for (const char* name : {"ad_interstitial", "ad_banner", "map_after_stations"}) {
    fs::path file = dir / (std::string(name) + ".png");
    ASSERT_TRUE(fs::exists(file)) << name;
    EXPECT_GT(fs::file_size(file), 20000u) << name;
  }
  fs::remove_all(dir);
}

TEST(AdsPlay, NetworksThatFailStillLeaveAGameThatPlaysThrough) {
  for (const char* fault : {"no_fill", "load", "show"}) {
    SCOPED_TRACE(fault);
    test_support::GameApp g(0, test_support::fresh_prefs_dir(), true,
                            {{"ads_backend", "demo"}, {"ads_demo_fault", fault}});
    ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();
    platform::Engine& e = g.engine();
    EXPECT_FALSE(e.clock().held());
    EXPECT_EQ(count_lines(e, "game held"), count_lines(e, "game goes on"));
    EXPECT_EQ(e.preferences().get_int("Sel2"), 1);
  }
}

// The grown-ups' corner, as a grown-up reaches it: the cog, the parental gate, then the
// rewarded video watched to its end. METRO_SHOTS=DIR keeps the pictures.
TEST(AdsPlay, TheGrownUpsCornerOpensPastTheGateAndItsRewardedVideoRewardsOnce) {
  const char* keep = std::getenv("METRO_SHOTS");
  fs::path dir = keep ? fs::path(keep) : fs::temp_directory_path() / ("metro-ads-corner-" + std::to_string(::getpid()));
  test_support::GameApp g(0, test_support::fresh_prefs_dir(), true,
                          {{"ads_backend", "demo"}, {"ads_placement_backend", "none"}, {"parental_gate", "true"}});
  platform::Engine& e = g.engine();
  auto& sink = e.install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(e, dir);
  ASSERT_TRUE(g.run_until_scene(1));
  g.d().seconds(1);
  auto shown = [&](const char* name) {
    platform::GameObject* o = e.scene().try_find(name);
    return o && o->active_in_hierarchy();
  };
  g.d().tap_object("GrownUps");
  auto& gate = *parental_gate(e);
  ASSERT_TRUE(gate.showing());
  EXPECT_FALSE(shown("GrownUpsPanel"));
  g.d().frames(2);
  sink.capture("parental_gate");
  ASSERT_TRUE(test_support::answer_gate(g.d(), true));
  ASSERT_TRUE(shown("GrownUpsPanel")) << g.log_tail();
  g.d().frames(2);
  sink.capture("grownups_corner");
  g.d().tap_object("DemoAdsOpen");
  ASSERT_TRUE(shown("Canvas")) << g.log_tail();
  g.d().frames(2);
  sink.capture("demo_ads");

  g.d().tap_object("rewarded");
  ASSERT_TRUE(shown("AdScreen")) << g.log_tail();
  EXPECT_FALSE(shown("rewarded"));
  g.d().seconds(2.5);
  sink.capture("ad_video");
  ASSERT_TRUE(g.d().run_until([&] { return shown("AdClose"); }, 6));
  g.d().tap_object("AdClose");
  EXPECT_EQ(count_lines(e, "Reward Received"), 1);
  EXPECT_TRUE(shown("rewarded"));
  EXPECT_FALSE(e.clock().held());
  for (const char* name : {"parental_gate", "grownups_corner", "demo_ads", "ad_video"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png")));
  if (!keep) fs::remove_all(dir);
}
