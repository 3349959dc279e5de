// The application over a small asset folder: a broken scene file is reported in full
// and never crashes; a reload with a broken file keeps the running scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Application.hpp"

namespace fs = std::filesystem;

namespace {

struct AssetFolder {
  fs::path dir = fs::temp_directory_path() / ("metro-assets-" + std::to_string(::getpid()));
  AssetFolder() {
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    write("scenes/build.yaml", "scenes:\n  - {name: one, file: one.yaml}\n  - {name: two, file: two.yaml}\n");
    write("scenes/one.yaml", "version: 1\nobjects:\n  - name: Keeper\n");
    write("scenes/two.yaml",
          "version: 1\nobjects:\n  - name: A\n    components:\n      - Wobble: {}\n"
          "      - Sprite: {order: lots}\n      - TapButton: {on_tap: {target: Ghost, op: Fly}}\n  - name: [broken\n");
  }
  ~AssetFolder() { fs::remove_all(dir); }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  platform::AppOptions options(int first) {
    platform::AppOptions o;
    o.asset_dir = dir;
    o.prefs_dir = dir / "prefs";
    o.first_scene = first;
    o.echo_log = false;
    return o;
  }
};

}  // namespace

TEST(Application, BrokenSceneFileIsReportedWithPositionsAndTheGameGoesOn) {
  AssetFolder assets;
  assets.write("scenes/two.yaml",
               "version: 1\nobjects:\n  - name: A\n    components:\n      - Wobble: {}\n"
               "      - Sprite: {order: lots}\n      - TapButton: {on_tap: {target: Ghost, op: Fly}}\n");
  platform::Application app(assets.options(1));
  EXPECT_GE(app.scene_errors(), 3);
  auto& log = app.engine().log();
  EXPECT_TRUE(log.mentions("two.yaml:5:9: unknown component 'Wobble'"));
  EXPECT_TRUE(log.mentions("two.yaml:6:25"));
  EXPECT_TRUE(log.mentions("Ghost"));
  for (int i = 0; i < 10; ++i) app.step(1.0 / 60);
}

TEST(Application, UnparsableSceneFileDoesNotCrash) {
  AssetFolder assets;
  platform::Application app(assets.options(1));
  EXPECT_GE(app.scene_errors(), 1);
  EXPECT_TRUE(app.engine().log().mentions("two.yaml:"));
  app.step(1.0 / 60);
}

TEST(Application, ReloadWithABrokenFileKeepsTheRunningScene) {
  AssetFolder assets;
  platform::Application app(assets.options(0));
  ASSERT_EQ(app.scene_errors(), 0);
  assets.write("scenes/one.yaml", "version: 1\nobjects:\n  - name: Keeper\n    components:\n      - Nope: {}\n");
  EXPECT_FALSE(app.reload_scene_file());
  app.step(1.0 / 60);
  EXPECT_NE(app.engine().scene().find_any("Keeper"), nullptr);
  EXPECT_TRUE(app.engine().log().mentions("kept the running scene"));
}

TEST(Application, TheLogGoesToTheDataFolderAndTheTerminalGetsOnlyWarningsUnlessVerbose) {
  AssetFolder assets;
  for (bool verbose : {false, true}) {
    platform::AppOptions o = assets.options(0);
    o.echo_log = true;
    o.verbose = verbose;
    testing::internal::CaptureStderr();
    {
      platform::Application app(std::move(o));
      app.engine().log().info("Started Eating");
      app.engine().log().warn("a fault worth seeing");
    }
    std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal.find("Started Eating") != std::string::npos, verbose) << terminal;
    EXPECT_NE(terminal.find("warning: a fault worth seeing"), std::string::npos) << terminal;

    std::ifstream in(assets.dir / "prefs" / platform::Application::kLogFileName);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("Started Eating\n"), std::string::npos) << file;
    EXPECT_NE(file.find("warning: a fault worth seeing\n"), std::string::npos);
  }
}
