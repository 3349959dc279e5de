// The screenshot tour: the whole autoplay with the software renderer saving a picture
// at every key moment, each a real, varied picture of its scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/autoplay/Autoplay.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "shell/flow/Stations.hpp"
#include "support/GameApp.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTrainShots[] = {"train_cab", "train_lever", "train_strips", "train_ignition",
                                       "train_departure"};

void expect_picture(const fs::path& dir, const std::string& name) {
  fs::path file = dir / (name + ".png");
  ASSERT_TRUE(fs::exists(file)) << name;
  EXPECT_GT(fs::file_size(file), 20000u) << name << ": a real scene, not a flat colour";
}

// The train is reached from the map only once every station before it can be played.
bool train_reached_from_map() {
  for (const StationInfo& s : kStationTable)
    if (!s.play) return false;
  return true;
}

}  // namespace

TEST(Tour, EveryKeyMomentIsSavedAsAPicture) {
  fs::path dir = fs::temp_directory_path() / ("metro-tour-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  test_support::GameApp g;
  g.engine().install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(g.engine(), dir);
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();

  for (const char* name : {"loading", "menu", "map", "security_decoration", "security_scanner", "security_bag_scan",
                           "security_inspection", "security_basket_full", "token_machine", "token_given",
                           "map_after_stations"})
    expect_picture(dir, name);
  if (train_reached_from_map())
    for (const char* name : kTrainShots) expect_picture(dir, name);
  fs::remove_all(dir);
}

// Until every station before it is built the map keeps the train locked: started on
// the cab, the autoplay drives it alone.
TEST(Tour, TrainCabStagesAreSavedAsPictures) {
  fs::path dir = fs::temp_directory_path() / ("metro-tour-train-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  test_support::GameApp g(7);
  g.engine().install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(g.engine(), dir);
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();

  for (const char* name : kTrainShots) expect_picture(dir, name);
  expect_picture(dir, "map_after_stations");
  fs::remove_all(dir);
}
