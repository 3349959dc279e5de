// The screenshot tour: the whole autoplay with the software renderer saving a picture
// at every key moment, each a real, varied picture of its scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/autoplay/Autoplay.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "support/GameApp.hpp"

namespace fs = std::filesystem;

TEST(Tour, EveryKeyMomentIsSavedAsAPicture) {
  fs::path dir = fs::temp_directory_path() / ("metro-tour-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  test_support::GameApp g;
  g.engine().install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(g.engine(), dir);
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();

  for (const char* name : {"loading", "menu", "map", "security_decoration", "security_scanner", "security_bag_scan",
                           "security_inspection", "security_basket_full", "token_machine", "token_given",
                           "ticket_opening", "ticket_passport", "ticket_form", "ticket_payment", "ticket_stamping", "ticket_stamped",
                           "map_after_stations"}) {
    fs::path file = dir / (std::string(name) + ".png");
    ASSERT_TRUE(fs::exists(file)) << name;
    EXPECT_GT(fs::file_size(file), 20000u) << name << ": a real scene, not a flat colour";
  }
  fs::remove_all(dir);
}
