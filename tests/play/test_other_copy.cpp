// Two copies of the game on one preference store, as a double-click on the icon makes
// them: the second plays without saving and says so on its menu, gently, where a
// grown-up sees it; the first, and any copy started once it is gone, show nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "support/GameApp.hpp"

namespace {

constexpr int kMenuScene = 1;
constexpr int kSelectionScene = 2;

bool notice_drawn(platform::Engine& engine) {
  for (const auto& item : platform::build_draw_list(engine).ui)
    if (item.kind == platform::DrawItem::Kind::Text &&
        item.text.find("Another copy of the game is open") != std::string::npos)
      return true;
  return false;
}

// METRO_SHOTS=DIR keeps the second copy's menu.
TEST(OtherCopy, OnlyTheCopyThatCannotSaveSaysSoOnItsMenu) {
  const char* keep = std::getenv("METRO_SHOTS");
  const auto shots = keep ? std::filesystem::path(keep) : test_support::fresh_prefs_dir();
  const auto prefs = test_support::fresh_prefs_dir();
  {
    test_support::GameApp first(0, prefs);
    ASSERT_TRUE(first.run_until_scene(kMenuScene));
    first.d().seconds(0.5);
    EXPECT_FALSE(notice_drawn(first.engine()));

    test_support::GameApp second(0, prefs, false);
    auto& sink =
        second.engine().install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(second.engine(), shots);
    ASSERT_TRUE(second.run_until_scene(kMenuScene)) << second.log_tail();
    second.d().seconds(0.5);
    ASSERT_TRUE(notice_drawn(second.engine()));
    EXPECT_FALSE(second.store().writable());
    sink.capture("menu_other_copy");
    EXPECT_TRUE(std::filesystem::exists(shots / "menu_other_copy.png"));
    EXPECT_FALSE(notice_drawn(first.engine()));

    // It covers nothing: Play, under the same frame, still starts the game.
    second.d().tap_object("Play");
    EXPECT_TRUE(second.run_until_scene(kSelectionScene)) << second.log_tail();
    EXPECT_FALSE(notice_drawn(second.engine()));
  }
  test_support::GameApp next(0, prefs);
  ASSERT_TRUE(next.run_until_scene(kMenuScene));
  next.d().seconds(0.5);
  EXPECT_FALSE(notice_drawn(next.engine()));
  if (!keep) std::filesystem::remove_all(shots);
  std::filesystem::remove_all(prefs);
}

}  // namespace
