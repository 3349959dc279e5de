// Mutated asset folders through the real program: every scene file, the scene list
// and the settings file, damaged the ways careless edits and broken disks damage
// them, each loaded by `little_metro --headless --assets DIR`. No case may abort,
// hang, trip a sanitizer or grow without bound, and a rejected file must say where.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Tells how this test was built, not the program it starts. It sets the time and memory limits,
// the default number of cases and whether the child's address space is capped.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Generous beside a normal load (well under a second and 150 MB even under the
// sanitizers); what matters is that nothing runs away.
constexpr double kCaseSeconds = kSanitized ? 30 : 10;
// In megabytes, compared with the child's peak resident memory once it has ended.
constexpr long kMaxRssMb = kSanitized ? 1536 : 768;
constexpr int kParallel = 3;

// Binary mode keeps each byte as it is. A file that cannot be opened reads as empty text.
std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_text(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Splits at "\n" and drops it. An empty line in the middle is kept, but a final "\n" adds no empty
// line after it: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Puts "\n" after each line, so a text that had none at its end gains one.
std::string join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// One file changed one way; the name says how, for the failure report.
struct Mutation {
  std::string name;
  std::string text;
};

class Mutator {
 public:
  Mutator(std::uint32_t seed, std::string own_name) : random_(seed), own_name_(std::move(own_name)) {}

  Mutation operator()(const std::string& original) {
    switch (pick(12)) {
      case 0: return byte_flips(original);
      case 1: return {"deleted line", edit_line(original, false)};
      case 2: return {"doubled line", edit_line(original, true)};
      case 3:
        return replace_value(original, "type swap",
                             {"[1, 2]", "{a: b}", "word", "~", "[]", "{}", "{target: Back, {a: b}: Back}"});
      case 4:
        return replace_number(
            original, "huge number",
            {"1e39", "-3.5e38", "99999999999999999999", "1e308", "3e38", "-2147483649", "1e7", "2e9"});
      case 5: return replace_number(original, "non-finite number", {".nan", ".inf", "-.inf", "nan", "inf", ".NaN"});
      case 6: return deep_nesting(original);
      case 7: return aliases(original);
      case 8: return replace_word(original);
      case 9: return includes(original);
      case 10: return long_list(original);
      default:
        return replace_value(original, "odd value",
                             {"1e-45", "-1", "0", "\"\"", "art//etc/passwd", "art/../../x", "emoji/none"});
    }
  }

 private:
  // n must not be 0: n - 1 would wrap round to the largest size_t. Callers check for empty texts
  // and lists first.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  Mutation byte_flips(std::string text) {
    const std::size_t flips = 1 + pick(4);
    // Flips one bit of one byte, one to four times over. Two flips can meet on the same bit and
    // undo each other.
    for (std::size_t i = 0; i < flips && !text.empty(); ++i) text[pick(text.size())] ^= static_cast<char>(1 << pick(8));
    return {"byte flips", text};
  }

  std::string edit_line(const std::string& text, bool twice) {
    auto lines = lines_of(text);
    if (lines.empty()) return text;
    const std::size_t at = pick(lines.size());
    if (twice) {
      // The copy goes in before the original, which looks the same as after it. vector::insert
      // allows its argument to be an element of the same vector.
      lines.insert(lines.begin() + static_cast<long>(at), lines[at]);
    } else {
      lines.erase(lines.begin() + static_cast<long>(at));
    }
    return join(lines);
  }

  // Positions of every "key: value" value and every flow-list item.
  std::vector<std::pair<std::size_t, std::size_t>> values(const std::string& text, bool numbers_only) {
    // Group 1 is the colon, bracket or comma with its blanks, group 2 the value up to the next
    // comma, closing bracket or line end. In "position: [1, 2.5]" the colon is followed by a
    // bracket, which cannot start a value, so the matches are "1" and "2.5".
    static const std::regex value(R"(([:\[,] *)([-+.0-9A-Za-z_/#"][^,\]\}\n]*))");
    static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?)");
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), value); it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      std::string v = m.str(2);
      while (!v.empty() && v.back() == ' ') v.pop_back();
      // regex_match needs the whole value to be a number: "2.5" counts, "2.5x" does not. Trailing
      // blanks were dropped first, or "2 " would be missed.
      if (v.empty() || (numbers_only && !std::regex_match(v, number))) continue;
      found.push_back({static_cast<std::size_t>(m.position(2)), v.size()});
    }
    return found;
  }

  // Shared by the mutations that put a new text in place of one value. It gathers the spots, picks
  // a replacement and a spot, and puts both into the name, so the report shows what changed and
  // where.
  Mutation replace_at(const std::string& text, const std::string& name, bool numbers_only,
                      const std::vector<std::string>& choices) {
    auto spots = values(text, numbers_only);
    const std::string with = choices[pick(choices.size())];
    if (spots.empty()) return {name + " (nowhere)", text};
    const auto [at, size] = spots[pick(spots.size())];
    std::string out = text;
    out.replace(at, size, with);
    // Cut to 40 characters because nested maps or long lists can run to hundreds of thousands.
    return {name + " " + with.substr(0, 40) + " at byte " + std::to_string(at), out};
  }

  Mutation replace_value(const std::string& t, const std::string& n, const std::vector<std::string>& c) {
    return replace_at(t, n, false, c);
  }
  Mutation replace_number(const std::string& t, const std::string& n, const std::vector<std::string>& c) {
    return replace_at(t, n, true, c);
  }

  Mutation deep_nesting(const std::string& text) {
    // The YAML tests put the limit at 2000 levels: 40 and 500 stay below it when placed in a
    // shallow file, 5000 and 50000 go past it.
    const std::size_t depth = std::vector<std::size_t>{40, 500, 5000, 50000}[pick(4)];
    const bool maps = pick(2) == 0;
    std::string deep;
    // With maps and a depth of 2 this builds "{a: {a: 1}}"; the brackets are balanced, so only the
    // depth is unusual.
    for (std::size_t i = 0; i < depth; ++i) deep += maps ? "{a: " : "[";
    deep += "1";
    for (std::size_t i = 0; i < depth; ++i) deep += maps ? "}" : "]";
    return replace_value(text, "deep nesting " + std::to_string(depth), {deep});
  }

  // A few lines that name each other ten times over: a million objects if followed.
  Mutation aliases(const std::string& text) {
    std::string laughs = "objects:\n  - &a0 {name: L0}\n";
    // Each round lists the anchor of the round before ten times, so a1 stands for 10 copies of a0,
    // a2 for 100 and a6 for 1,000,000, in seven short lines.
    for (int i = 1; i <= 6; ++i) {
      std::string list;
      for (int k = 0; k < 10; ++k) list += (k ? ", *a" : "*a") + std::to_string(i - 1);
      laughs += "  - &a" + std::to_string(i) + " {name: L" + std::to_string(i) + ", children: [" + list + "]}\n";
    }
    auto lines = lines_of(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == "objects:") {
        // The last "\n" is left off because join() adds one. The file's own objects then follow
        // the new ones under the same key.
        lines[i] = laughs.substr(0, laughs.size() - 1);
        return {"aliases", join(lines)};
      }
    // Without an "objects:" line the block goes at the end. The leading "\n" keeps it apart from a
    // last line that has none.
    return {"aliases at the end", text + "\nx: &x [1, 2]\ny: [*x, *x, *x, *x]\n" + laughs};
  }

  Mutation replace_word(const std::string& text) {
    // Three characters or more, anywhere in the text, so keys, values and words in comments can
    // all be hit.
    static const std::regex word(R"([A-Za-z_][A-Za-z_0-9]{2,})");
    std::vector<std::pair<std::size_t, std::size_t>> spots;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
      spots.push_back({static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length())});
    if (spots.empty()) return {"unknown name (nowhere)", text};
    const auto [at, size] = spots[pick(spots.size())];
    std::string out = text;
    const std::string with = std::vector<std::string>{"Zork", "name", "objects", "Sprite", "include", "x"}[pick(6)];
    out.replace(at, size, with);
    return {"unknown name " + with + " for '" + text.substr(at, size) + "'", out};
  }

  Mutation includes(const std::string& text) {
    const std::vector<std::string> targets = {own_name_,
                                              own_name_ + ", " + own_name_ + ", " + own_name_,
                                              ".",
                                              "..",
                                              "/proc/self/status",
                                              "/etc/passwd",
                                              "../settings.yaml",
                                              "../art",
                                              "pipe",
                                              "/dev/zero",
                                              "../../../../../etc/hostname"};
    const std::string target = targets[pick(targets.size())];
    std::string line = "include: [" + target + "]";
    auto lines = lines_of(text);
    for (auto& l : lines)
      if (l.rfind("include:", 0) == 0) {
        l = line;
        return {"include " + target, join(lines)};
      }
    lines.insert(lines.begin() + static_cast<long>(std::min<std::size_t>(1, lines.size())), line);
    return {"include " + target, join(lines)};
  }

  Mutation long_list(const std::string& text) {
    // 100,000 items make a value of 200,001 characters: the zeros, 99,999 commas and two brackets.
    const std::size_t items = std::vector<std::size_t>{5000, 100000}[pick(2)];
    std::string list = "[";
    for (std::size_t i = 0; i < items; ++i) list += i ? ",0" : "0";
    list += "]";
    return replace_value(text, "list of " + std::to_string(items), {list});
  }

  std::mt19937 random_;
  std::string own_name_;
};

struct Target {
  fs::path file;  // inside the asset folder
  int scene;      // the build index to start at so that the file is read
};

struct Outcome {
  bool ok = true;
  std::string why;
};

// A positioned message: "file:line:column: ...".
bool has_position(const std::string& log) {
  // Matches a place such as "2_selection.yaml:3:11: " anywhere in the log; the blank after the
  // last colon is part of it.
  static const std::regex place(R"(\S+:[0-9]+:[0-9]+: )");
  return std::regex_search(log, place);
}

// A program run in a child and watched until it ends. Its memory figure is its own
// peak (VmHWM), sampled from /proc while it runs: once it has ended there is none to
// read, and the wait's ru_maxrss also holds the pages of the parent it was forked
// from, which exec does not reset (a /bin/true child of a 900 MB parent: 909 MB).
class Child {
 public:
  // prepare runs in the child just before exec (redirections, environment, limits).
  void start(
      const std::vector<std::string>& args, const std::function<void()>& prepare = [] {}) {
    started_ = std::chrono::steady_clock::now();
    // Closed by the exec: until then the child is a copy of this process, and so is
    // what /proc says of its memory.
    int exec_done[2];
    if (::pipe2(exec_done, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(exec_done[0]);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      prepare();
      ::execv(argv[0], argv.data());
      ::_exit(121);
    }
    ::close(exec_done[1]);
    char byte;
    while (pid_ > 0 && ::read(exec_done[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(exec_done[0]);
  }

  enum class State { Running, Ended, TimedOut, NotStarted };
  // Samples the peak, then reaps the child if it has ended; past limit_seconds it is killed.
  State poll(double limit_seconds) {
    if (pid_ < 0) return State::NotStarted;
    sample_peak();
    const pid_t got = ::waitpid(pid_, &status_, WNOHANG);
    if (got == pid_) return State::Ended;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (seconds <= limit_seconds) return State::Running;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    return State::TimedOut;
  }

  int status() const { return status_; }
  long peak_mb() const { return peak_kb_ / 1024; }

 private:
  void sample_peak() {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmHWM:", 0) == 0) peak_kb_ = std::max(peak_kb_, std::atol(line.c_str() + 6));
  }

  pid_t pid_ = -1;
  int status_ = 0;
  long peak_kb_ = 0;
  std::chrono::steady_clock::time_point started_;
};

class Case {
 public:
  // draw: also save screenshots, so the pictures are drawn (the software blitter).
  Case(fs::path dir, const Target& target, Mutation mutation, bool draw = false)
      : dir_(std::move(dir)), target_(target), mutation_(std::move(mutation)), draw_(draw) {}

  void start(const fs::path& binary, const fs::path& assets, const std::vector<std::string>& extra = {}) {
    fs::create_directories(dir_ / "scenes");
    for (const auto& entry : fs::directory_iterator(assets))
      if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), dir_ / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(assets / "scenes"))
      fs::create_symlink(entry.path(), dir_ / "scenes" / entry.path().filename());
    const fs::path file = dir_ / target_.file;
    fs::remove(file);
    write_text(file, mutation_.text);
    ::mkfifo((dir_ / "scenes" / "pipe").c_str(), 0644);

    const std::string log = (dir_ / "log.txt").string();
    std::vector<std::string> args = {binary.string(), "--headless",
                                     "--assets",      dir_.string(),
                                     "--prefs",       (dir_ / "prefs").string(),
                                     "--scene",       std::to_string(target_.scene)};
    args.insert(args.end(), extra.begin(), extra.end());
    if (draw_) args.insert(args.end(), {"--screenshots", (dir_ / "shots").string()});
    child_.start(args, [log] {
      if (std::freopen(log.c_str(), "w", stderr) == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
        ::_exit(120);
      // Sanitizer reports get their own exit codes, apart from a rejected file's 1.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const char* ubsan = std::getenv("UBSAN_OPTIONS");
      ::setenv("ASAN_OPTIONS", ((asan ? std::string(asan) + ":" : "") + "exitcode=86").c_str(), 1);
      ::setenv("UBSAN_OPTIONS", ((ubsan ? std::string(ubsan) + ":" : "") + "exitcode=87").c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      if (!kSanitized) {
        // The sanitizers reserve far more address space than they use: only without them.
        const rlimit space{rlim_t{4} << 30, rlim_t{4} << 30};
        ::setrlimit(RLIMIT_AS, &space);
      }
    });
  }

  // True once the child has ended (or was ended for running too long).
  bool poll() {
    switch (child_.poll(kCaseSeconds)) {
      case Child::State::Running: return false;
      case Child::State::NotStarted: fail("could not start the program"); return true;
      case Child::State::TimedOut:
        fail("still running after " + std::to_string(static_cast<int>(kCaseSeconds)) + " s");
        return true;
      case Child::State::Ended: break;
    }
    judge(child_.status());
    return true;
  }

  const Outcome& outcome() const { return outcome_; }
  int exit_code() const { return exit_code_; }
  std::string log() const { return read_text(dir_ / "log.txt"); }
  std::string describe() const { return target_.file.string() + ", " + mutation_.name + " (" + dir_.string() + ")"; }
  void clean() const {
    // The error_code form does not throw, so a folder that cannot be deleted does not end the
    // test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  // Only the first reason is kept; later ones are often consequences of it.
  void fail(const std::string& why) {
    if (outcome_.ok) outcome_ = {false, why};
  }

  void judge(int status) {
    const std::string log = read_text(dir_ / "log.txt");
    if (child_.peak_mb() > kMaxRssMb) fail("used " + std::to_string(child_.peak_mb()) + " MB");
    if (WIFSIGNALED(status)) {
      fail("killed by signal " + std::to_string(WTERMSIG(status)));
      return;
    }
    const int code = WEXITSTATUS(status);
    exit_code_ = code;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "terminate called"})
      if (log.find(report) != std::string::npos) fail(std::string("sanitizer or abort: ") + report);
    // 1: a rejected file; 2: no scene to start at, after a rejected scene list.
    if (code != 0 && code != 1 && code != 2) {
      fail("exit status " + std::to_string(code));
    } else if (code != 0 && !has_position(log)) {
      fail("rejected without a positioned message");
    }
    if (!outcome_.ok) outcome_.why += "\n" + log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
  }

  fs::path dir_;
  Target target_;
  Mutation mutation_;
  Child child_;
  int exit_code_ = -1;
  bool draw_ = false;
  Outcome outcome_;
};

std::vector<Target> targets(const fs::path& assets) {
  std::vector<Target> out = {{"settings.yaml", 1}, {"scenes/build.yaml", 0}};
  const std::regex numbered(R"(([0-9]+)_.*\.yaml)");
  for (const auto& entry : fs::directory_iterator(assets / "scenes")) {
    const std::string name = entry.path().filename().string();
    std::smatch m;
    if (std::regex_match(name, m, numbered)) out.push_back({fs::path("scenes") / name, std::stoi(m.str(1))});
  }
  // Shared pieces: read by the scenes that include them.
  for (const auto& entry : fs::directory_iterator(assets / "scenes")) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, numbered) || name == "build.yaml") continue;
    for (const Target& t : std::vector<Target>(out))
      if (t.scene >= 0 && t.file.parent_path() == "scenes" &&
          read_text(assets / t.file).find(name) != std::string::npos) {
        out.push_back({fs::path("scenes") / name, t.scene});
        break;
      }
  }
  std::sort(out.begin(), out.end(), [](const Target& a, const Target& b) { return a.file < b.file; });
  return out;
}

}  // namespace

TEST(FuzzAssets, MutatedFilesNeverAbortHangOrGoUnreported) {
  const char* binary_env = std::getenv("METRO_FUZZ_BINARY");
  const fs::path binary = binary_env ? binary_env : METRO_GAME_BINARY;
  // Another build and its own assets may be measured the same way (figures before a fix).
  const char* assets_env = std::getenv("METRO_FUZZ_ASSETS");
  const fs::path assets = assets_env ? assets_env : METRO_ASSET_DIR;
  const char* cases_env = std::getenv("METRO_FUZZ_CASES");
  // About a minute under the sanitizers, beside the rest of the suite.
  const int per_file = cases_env ? std::atoi(cases_env) : kSanitized ? 60 : 45;
  const bool keep = std::getenv("METRO_FUZZ_KEEP") != nullptr;

  std::string pattern = (fs::temp_directory_path() / "metro-fuzz-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;

  // Each case is made as it starts: thousands of mutated copies of every file held at
  // once made this process, and every child forked from it, huge. One mutator a file,
  // drawn from in the same order as ever, so a seed still names the same cases.
  const auto all = targets(assets);
  ASSERT_GE(all.size(), 4u);
  struct Source {
    Target target;
    std::string original;
    Mutator mutate;
  };
  std::vector<Source> sources;
  for (const Target& t : all)
    sources.push_back({t, read_text(assets / t.file),
                       Mutator(static_cast<std::uint32_t>(std::hash<std::string>()(t.file.string()) & 0xffffffffu),
                               t.file.filename().string())});
  const std::size_t total = sources.size() * static_cast<std::size_t>(std::max(per_file, 0));
  const auto make_case = [&](std::size_t n) {
    Source& from = sources[n / static_cast<std::size_t>(per_file)];
    const int i = static_cast<int>(n % static_cast<std::size_t>(per_file));
    return std::make_unique<Case>(root / (from.target.file.stem().string() + "-" + std::to_string(i)), from.target,
                                  from.mutate(from.original), i % 5 == 0);
  };

  int failures = 0;
  std::vector<std::unique_ptr<Case>> running;
  std::size_t next = 0;
  while (next < total || !running.empty()) {
    while (running.size() < kParallel && next < total) {
      running.push_back(make_case(next++));
      running.back()->start(binary, assets);
    }
    for (auto it = running.begin(); it != running.end();) {
      if (!(*it)->poll()) {
        ++it;
        continue;
      }
      Case& c = **it;
      if (!c.outcome().ok) {
        ++failures;
        ADD_FAILURE() << c.describe() << ": " << c.outcome().why;
      } else if (!keep) {
        c.clean();
      }
      it = running.erase(it);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::printf("fuzz: %zu cases over %zu files, %d failures\n", total, all.size(), failures);
  if (failures == 0 && !keep) fs::remove_all(root);
}

// The autoplay looks things up outside the engine's fault boundary: a scene that
// lacks what it drives ends the run with the scene and the object named.
TEST(Program, AutoplayOnASceneLackingWhatItDrivesFailsNamingBoth) {
  const fs::path assets = METRO_ASSET_DIR;
  std::string pattern = (fs::temp_directory_path() / "metro-autoplay-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  std::string map = read_text(assets / "scenes" / "2_selection.yaml");
  const std::size_t at = map.find("name: \"SecurtyCheck\"");
  ASSERT_NE(at, std::string::npos);
  map.replace(at, 20, "name: \"Elsewhere\"");
  Case run(fs::path(pattern) / "case", {"scenes/2_selection.yaml", 0}, {"station renamed", map});
  run.start(METRO_GAME_BINARY, assets, {"--autoplay"});
  while (!run.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(run.exit_code(), 1) << run.outcome().why;
  EXPECT_NE(run.log().find("autoplay: scene '1.selection' has no object 'SecurtyCheck'"), std::string::npos)
      << run.log();
  fs::remove_all(pattern);
}

// The harness's own figure: a child is judged by the memory it used itself, not by
// the size of the test process it was forked from.
TEST(FuzzHarness, EachChildIsJudgedByItsOwnPeakMemory) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::size_t parent_holds_mb;
    long at_least_mb, at_most_mb;
  };
  const std::vector<Case> cases = {
      {"a small program forked from a large parent", {"/bin/sleep", "0.3"}, 300, 0, 40},
      {"a program that holds 200 MB a moment",
       {"/usr/bin/python3", "-c", "import time; b = b'x' * (200 << 20); time.sleep(0.3)"},
       0,
       200,
       400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!fs::exists(c.args.front())) GTEST_SKIP() << c.args.front() << " is not here";
    std::string ballast(c.parent_holds_mb << 20, 'x');  // touched, so resident
    Child child;
    child.start(c.args, [] {
      if (std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(120);
    });
    Child::State state;
    while ((state = child.poll(30)) == Child::State::Running) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(state, Child::State::Ended);
    ASSERT_TRUE(WIFEXITED(child.status()) && WEXITSTATUS(child.status()) == 0);
    EXPECT_GE(child.peak_mb(), c.at_least_mb);
    EXPECT_LE(child.peak_mb(), c.at_most_mb);
    std::printf("harness: %s: %ld MB\n", c.what, child.peak_mb());
    EXPECT_EQ(ballast[ballast.size() / 2], c.parent_holds_mb ? 'x' : '\0');
  }
}
