// The application over a small asset folder: a broken scene file is reported in full
// and never crashes; a reload with a broken file keeps the running scene.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"

namespace fs = std::filesystem;

namespace {

// A throwaway asset folder with two scenes, removed when the test ends. The process id in its name
// keeps test programs that run side by side apart; within one process two of these at once would
// share the folder.
struct AssetFolder {
  fs::path dir = fs::temp_directory_path() / ("metro-assets-" + std::to_string(::getpid()));
  AssetFolder() {
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // The order of this list gives the scene index: options(0) starts the good scene "one",
    // options(1) the broken "two". The bracket left open at the end of two.yaml makes that file
    // unreadable as YAML, not just wrong in its content.
    write("scenes/build.yaml", "scenes:\n  - {name: one, file: one.yaml}\n  - {name: two, file: two.yaml}\n");
    write("scenes/one.yaml", "version: 1\nobjects:\n  - name: Keeper\n");
    write("scenes/two.yaml",
          "version: 1\nobjects:\n  - name: A\n    components:\n      - Wobble: {}\n"
          "      - Sprite: {order: lots}\n      - TapButton: {on_tap: {target: Ghost, op: Fly}}\n  - name: [broken\n");
  }
  ~AssetFolder() { fs::remove_all(dir); }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next line runs. Writing a name again replaces the file.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // The preferences and the log go inside the throwaway folder, so a run leaves nothing behind and
  // does not read a player's own data.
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
  // Without the open bracket the file can be parsed, so the mistakes in its components are reached
  // and reported one by one.
  assets.write("scenes/two.yaml",
               "version: 1\nobjects:\n  - name: A\n    components:\n      - Wobble: {}\n"
               "      - Sprite: {order: lots}\n      - TapButton: {on_tap: {target: Ghost, op: Fly}}\n");
  platform::Application app(assets.options(1));
  // At least one each for the unknown component, the order that is not a number and the missing
  // tap target.
  EXPECT_GE(app.scene_errors(), 3);
  auto& log = app.engine().log();
  EXPECT_TRUE(log.mentions("two.yaml:5:9: unknown component 'Wobble'"));
  // Column 25 is where the value "lots" begins, not the start of its component.
  EXPECT_TRUE(log.mentions("two.yaml:6:25"));
  EXPECT_TRUE(log.mentions("Ghost"));
  for (int i = 0; i < 10; ++i) app.step(1.0 / 60);
}

// The emoji pictures are checked against the folder the app is given, not one the engine
// knows: a picture there is found, one that is not is reported at its line.
TEST(Application, EmojiPicturesAreCheckedInTheFolderTheAppGives) {
  AssetFolder assets;
  fs::create_directories(assets.dir / "emoji_here");
  std::ofstream(assets.dir / "emoji_here" / "1f600.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
  assets.write("scenes/two.yaml",
               "version: 1\nobjects:\n  - name: A\n    components:\n      - Sprite: {image: emoji/1f600}\n"
               "  - name: B\n    components:\n      - Sprite: {image: emoji/1f601}\n");
  platform::AppOptions o = assets.options(1);
  o.emoji_dir = assets.dir / "emoji_here";
  platform::Application app(o);
  EXPECT_EQ(app.scene_errors(), 1);
  EXPECT_TRUE(app.engine().log().mentions("two.yaml:8:"));
  EXPECT_FALSE(app.engine().log().mentions("1f600"));
}

// Uses two.yaml as the folder wrote it, with the open bracket. The application must still be built
// and able to step with a start scene that could not be read.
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
  // The first load has to be without errors, or there would be no running scene for the reload to
  // keep.
  ASSERT_EQ(app.scene_errors(), 0);
  assets.write("scenes/one.yaml", "version: 1\nobjects:\n  - name: Keeper\n    components:\n      - Nope: {}\n");
  EXPECT_FALSE(app.reload_scene_file());
  app.step(1.0 / 60);
  // The new file names "Keeper" too, so the log line about the kept scene is needed as well to
  // tell the old object from a new one.
  EXPECT_NE(app.engine().scene().find_any("Keeper"), nullptr);
  EXPECT_TRUE(app.engine().log().mentions("kept the running scene"));
}

TEST(Application, ReloadOfAnIncludeThatIsAFolderKeepsTheRunningScene) {
  AssetFolder assets;
  platform::Application app(assets.options(0));
  fs::create_directory(assets.dir / "scenes" / "shared");
  assets.write("scenes/one.yaml", "version: 1\ninclude: [shared]\nobjects:\n  - name: Keeper\n");
  EXPECT_FALSE(app.reload_scene_file());
  EXPECT_TRUE(app.engine().log().mentions("one.yaml:2:11: cannot read"));
  EXPECT_NE(app.engine().scene().find_any("Keeper"), nullptr);
}

// A settings file that cannot be used is an error at its place; the game goes on
// with the built-in settings.
TEST(Application, SettingsThatCannotBeUsedLeaveTheBuiltInOnes) {
  AssetFolder assets;
  // These are the settings that must remain in force. Several of the files below set privacy_url
  // to something else, which shows that nothing of a refused file is taken over.
  assets.write("settings.yaml", "privacy_url: \"https://example.org/privacy\"\n");
  fs::create_directory(assets.dir / "folder");
  ::mkfifo((assets.dir / "pipe").c_str(), 0644);
  assets.write("broken.yaml", "privacy_url: x\nmore: [unclosed\n");
  // Two separate mistakes, a map used as a name and a list given as the value, so two errors are
  // expected.
  assets.write("map_key.yaml", "{a: b}: x\nprivacy_url: [1, 2]\n");
  // A comment of 100 KiB is valid YAML, so the size is the one thing wrong with this file.
  assets.write("huge.yaml", "privacy_url: x\n" + std::string(100 * 1024, '#') + "\n");
  struct Case {
    std::string file;
    std::string said;  // after "file:line:column: "
    int errors;
  };
  const std::string d = assets.dir.string() + "/";
  // The pipe and the device must be recognised by their kind before any reading: opening a pipe
  // that has no writer would block, and /dev/zero has no end.
  const std::vector<Case> cases = {
      {d + "folder", d + "folder:1:1: cannot read the settings file: a folder", 1},
      {d + "pipe", d + "pipe:1:1: cannot read the settings file: a named pipe", 1},
      {"/dev/zero", "/dev/zero:1:1: cannot read the settings file: a device", 1},
      {d + "missing.yaml", d + "missing.yaml:1:1: cannot read the settings file", 1},
      {d + "broken.yaml", d + "broken.yaml:3:1: ", 1},
      {d + "map_key.yaml", d + "map_key.yaml:1:1: a setting's name must be a plain name", 2},
      {d + "huge.yaml", d + "huge.yaml:1:1: cannot read the settings file: larger than", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto options = assets.options(0);
    options.settings_file = c.file;
    platform::Application app(std::move(options));
    EXPECT_EQ(app.settings_errors(), c.errors);
    EXPECT_TRUE(app.engine().log().mentions(c.said)) << app.engine().log().lines().front().text;
    // Checked for every case, including those where a valid privacy_url line comes before the
    // fault.
    EXPECT_EQ(app.settings().get_string("privacy_url"), "https://example.org/privacy");
    app.step(1.0 / 60);
  }
}

TEST(Application, TheLogGoesToTheDataFolderAndTheTerminalGetsOnlyWarningsUnlessVerbose) {
  AssetFolder assets;
  for (bool verbose : {false, true}) {
    platform::AppOptions o = assets.options(0);
    o.echo_log = true;
    o.verbose = verbose;
    // The capture starts before the application is built and is read after it is gone, so messages
    // from its start and its end are included.
    testing::internal::CaptureStderr();
    {
      platform::Application app(std::move(o));
      app.engine().log().info("Started Eating");
      app.engine().log().warn("a fault worth seeing");
    }
    std::string terminal = testing::internal::GetCapturedStderr();
    // The information line must appear on the terminal exactly when verbose is set, while the
    // warning appears both times. The file gets both lines either way.
    EXPECT_EQ(terminal.find("Started Eating") != std::string::npos, verbose) << terminal;
    EXPECT_NE(terminal.find("warning: a fault worth seeing"), std::string::npos) << terminal;

    // Read after the application has been destroyed, when its log file has been closed.
    std::ifstream in(assets.dir / "prefs" / platform::Application::kLogFileName);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("Started Eating\n"), std::string::npos) << file;
    EXPECT_NE(file.find("warning: a fault worth seeing\n"), std::string::npos);
  }
}

TEST(Application, TheLogFileKeepsTheRunBeforeNeverFollowsALinkAndStopsAtItsCap) {
  AssetFolder assets;
  const fs::path prefs = assets.dir / "prefs";
  const fs::path log_file = prefs / platform::Application::kLogFileName;
  const fs::path before = log_file.string() + ".1";
  const auto text_of = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // One complete run of the application: it opens the log, writes one line and closes the log
  // again on return.
  const auto run = [&](const std::string& line) {
    platform::Application app(assets.options(0));
    app.engine().log().warn(line);
  };
  run("the run that crashed");
  // Starting the second run moves the first run's log to the name with ".1", so the current file
  // holds just the new line.
  run("the next run");
  EXPECT_NE(text_of(before).find("the run that crashed"), std::string::npos);
  EXPECT_NE(text_of(log_file).find("the next run"), std::string::npos);
  EXPECT_EQ(text_of(log_file).find("the run that crashed"), std::string::npos);

  // A link planted in the log's place: its target stays as it was.
  const fs::path victim = assets.dir / "victim";
  std::ofstream(victim) << "keep";
  fs::remove(log_file);
  // The application must replace the link with a file of its own. Writing through it would change
  // "keep", and the log's path would still be a link.
  fs::create_symlink(victim, log_file);
  run("after the link");
  EXPECT_EQ(text_of(victim), "keep");
  EXPECT_FALSE(fs::is_symlink(log_file));
  EXPECT_NE(text_of(log_file).find("after the link"), std::string::npos);

  {
    // The log is used directly here, in its own block, so that it is closed before the file is
    // measured.
    platform::Log log;
    ASSERT_TRUE(log.open_file(log_file));
    const std::string line(1000, 'x');
    // Each line is a little over 1000 bytes, so this count goes past the cap by about 100 lines,
    // wherever the cap is set.
    for (std::size_t n = 0; n < platform::Log::kFileCap / 1000 + 100; ++n) log.info(line);
    log.warn("past the cap");
    EXPECT_TRUE(log.mentions("past the cap"));  // kept in memory and on the terminal
  }
  const std::string capped = text_of(log_file);
  // The 200 bytes leave room for the closing notice that the limit was reached. The later warning
  // must be absent from the file although it is still held in memory.
  EXPECT_LE(capped.size(), platform::Log::kFileCap + 200);
  EXPECT_NE(capped.find("reached its size limit"), std::string::npos);
  EXPECT_EQ(capped.find("past the cap"), std::string::npos);
}
