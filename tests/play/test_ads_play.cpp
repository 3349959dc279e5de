// The whole autoplay with each ad backend: with "none" nothing of the ads shows or
// holds the game; with "demo" the autoplay meets interstitials at the menu, the map and
// the end cards, closes them as a child would, and still completes every station.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/autoplay/Autoplay.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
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
  // The first menu ad, one at each of two station launches, one at each end card.
  EXPECT_GE(count_lines(e, "autoplay: closed an ad"), 5) << g.log_tail();
  EXPECT_EQ(count_lines(e, "didDisplayInterstitial: MainMenuStart"), 1);
  EXPECT_GE(count_lines(e, "didDisplayInterstitial: Static"), 2);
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
