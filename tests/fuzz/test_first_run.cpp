// What a new user meets running the program itself: without a display it says how to
// play, the autoplay says what it played and never touches the real store, and a
// folder on the command line that cannot be used is one message and exit 2.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines other than the game's own warnings (a station's fault is not the first run's).
std::size_t line_count(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    n += text.compare(at, 9, "warning: ") != 0;
    at = end + 1;
  }
  return n;
}

struct Ran {
  int code = -1;
  std::string out, err;
};

// The program with a home and a temporary folder of its own, and no display.
// wrapper: a program that runs the game (strace with its options), or none.
Ran run_program(const fs::path& root, const std::vector<std::string>& args,
                const std::vector<std::string>& wrapper = {}) {
  const fs::path home = root / "home", tmp = root / "tmp";
  fs::create_directories(home);
  fs::create_directories(tmp);
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<std::string> all = wrapper;
    all.push_back(METRO_GAME_BINARY);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!std::freopen((root / "out").c_str(), "w", stdout) || !std::freopen((root / "err").c_str(), "w", stderr))
      ::_exit(120);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    for (const char* name : {"XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  Ran ran;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) ran.code = WEXITSTATUS(status);
  ran.out = read_text(root / "out");
  ran.err = read_text(root / "err");
  return ran;
}

bool empty_folder(const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }

}  // namespace

TEST(FirstRun, TheProgramSaysWhatHappenedAndTouchesNoRealStore) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int code;
    const char* out;  // a part of what it prints
    const char* err;
    std::size_t err_lines;  // at most, besides warnings
  };
  const std::vector<Case> cases = {
      {"no flags and no display", {}, 1, "", "little_metro --headless --autoplay", 3},
      {"the autoplay", {"--headless", "--autoplay"}, 0, "played 5 stations in ", "", 0},
      {"the autoplay from the ticket office",
       {"--headless", "--autoplay", "--scene", "5"},
       0,
       "; both finished",
       "",
       0},
      {"a file as the store's folder",
       {"--headless", "--prefs", "/proc/version"},
       2,
       "",
       "--prefs /proc/version is not a folder the game can write in",
       1},
      {"a folder that takes no file for the pictures",
       {"--headless", "--screenshots", "/proc"},
       2,
       "",
       "--screenshots /proc is not a folder the game can write in",
       1},
      {"a folder that cannot be made for the pictures",
       {"--headless", "--screenshots", "/proc/version/shots"},
       2,
       "",
       "--screenshots /proc/version/shots is not a folder",
       1},
      {"a screen too small", {"--headless", "--screen", "8x8"}, 2, "", "each side 16 to 8192 pixels, got '8x8'", 1},
      {"the help", {"--help"}, 0, "[--screen WxH]", "", 0},
  };
  std::string pattern = (fs::temp_directory_path() / "metro-first-run-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = fs::path(pattern) / std::to_string(n++);
    const Ran ran = run_program(root, c.args);
    EXPECT_EQ(ran.code, c.code) << ran.err;
    EXPECT_NE(ran.out.find(c.out), std::string::npos) << ran.out;
    EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
    EXPECT_LE(line_count(ran.err), c.err_lines) << ran.err;
    // Nothing in the player's data folder, and the autoplay's own store is gone.
    EXPECT_TRUE(empty_folder(root / "home")) << c.what;
    EXPECT_TRUE(empty_folder(root / "tmp")) << c.what;
  }
  const Ran all = run_program(fs::path(pattern) / "autoplay", {"--headless", "--autoplay"});
  EXPECT_NE(all.out.find("; all five finished"), std::string::npos) << all.out;
  fs::remove_all(pattern);
}

// The autoplay given a store plays into that one and leaves it there.
TEST(FirstRun, TheAutoplayGivenAStoreKeepsItsUnlocks) {
  std::string pattern = (fs::temp_directory_path() / "metro-first-run-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path prefs = fs::path(pattern) / "prefs";
  const Ran ran = run_program(pattern, {"--headless", "--autoplay", "--prefs", prefs.string()});
  EXPECT_EQ(ran.code, 0) << ran.err;
  const std::string store = read_text(prefs / "preferences.store");
  for (const char* key : {"i Sel1 1", "i Sel2 1", "i Sel3 1", "i Sel4 1"})
    EXPECT_NE(store.find(key), std::string::npos) << key;
  fs::remove_all(pattern);
}

// A save whose rename fails (a full disk, injected by strace) is made again when the
// store goes at the end of the run; when that fails too, the run says so. The fault
// hits the run's last save of the store: the last unlock.
TEST(FirstRun, TheLastFailedSaveIsMadeAtTheEndOrReportedLost) {
  const fs::path strace = "/usr/bin/strace";
  if (!fs::exists(strace)) GTEST_SKIP() << "no strace here";
  std::string pattern = (fs::temp_directory_path() / "metro-first-run-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const auto autoplay = [&](const fs::path& where) {
    return std::vector<std::string>{"--headless", "--autoplay", "--prefs", (where / "prefs").string()};
  };
  // Which rename is the last save of the store itself.
  const Ran traced = run_program(root / "count", autoplay(root / "count"),
                                 {strace.string(), "-f", "-qq", "-o", (root / "trace").string(), "-e", "trace=rename"});
  if (traced.code != 0 && traced.err.find("ptrace") != std::string::npos) GTEST_SKIP() << "no ptrace here";
  ASSERT_EQ(traced.code, 0) << traced.err;
  int renames = 0, last_save = 0;
  std::istringstream trace(read_text(root / "trace"));
  for (std::string line; std::getline(trace, line);)
    if (line.find("rename(") != std::string::npos) {
      ++renames;
      if (line.find("/preferences.store\")") != std::string::npos) last_save = renames;
    }
  ASSERT_GT(last_save, 0) << read_text(root / "trace");
  const std::string whole = read_text(root / "count" / "prefs" / "preferences.store");

  struct Case {
    const char* what;
    std::string when;  // strace's choice of calls
    bool kept;
  };
  for (const Case& c : {Case{"that save alone fails", std::to_string(last_save), true},
                        Case{"every rename from it on fails", std::to_string(last_save) + "+", false}}) {
    SCOPED_TRACE(c.what);
    const fs::path at = root / (c.kept ? "kept" : "lost");
    const Ran ran = run_program(at, autoplay(at),
                                {strace.string(), "-f", "-qq", "-o", "/dev/null", "-e", "trace=rename", "-e",
                                 "inject=rename:error=ENOSPC:when=" + c.when});
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_NE(ran.err.find("No space left on device"), std::string::npos) << ran.err;
    EXPECT_EQ(ran.err.find("could not save the last changes") == std::string::npos, c.kept) << ran.err;
    // Kept: the store as a run without the fault leaves it; lost: without the last unlock.
    EXPECT_EQ(read_text(at / "prefs" / "preferences.store") == whole, c.kept);
  }
  fs::remove_all(root);
}
