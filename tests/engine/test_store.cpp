// Preference store: round trips, damaged files set aside, failed writes, and durability
// when the process is killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/store/PreferenceStore.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A path that cannot be opened reads as an empty string, the same as an empty file, so tests that
// must tell the two apart also ask present().
std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held and makes no folders. The stream closes on return, so a store
// opened next sees all the bytes; a failed write goes unreported.
void write_bytes(const fs::path& p, const std::string& data) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << data;
}

// Counts warnings only: a line at another level does not count, even when its text says "damaged".
std::size_t damaged_warnings(const Log& log) {
  std::size_t n = 0;
  for (const auto& line : log.lines())
    if (line.level == LogLevel::Warning && line.text.find("damaged") != std::string::npos) ++n;
  return n;
}

// Looks at the name itself and follows no link, so a link to nowhere is present too. An error
// other than "not found", such as a refused permission, also counts as present instead of
// throwing.
bool present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Each test runs on a fresh fixture, hence in a folder of its own. `file` is only a path at first:
// nothing exists there until a test or a store writes it.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStoreTest() {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string, and `dir`
    // is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    file = dir / "preferences";
  }
  ~PreferenceStoreTest() override {
    // The error code overload keeps a failed cleanup from throwing out of a destructor, which
    // would end the whole test run.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A store path a few characters short of the system's limit, its folders made.
  fs::path near_path_limit() const {
    // With PATH_MAX 4096 and a 22-character `dir`, 19 folders of 200 characters plus a slash bring
    // the length to 3841. The name then gets 4096 - 6 - 3841 = 249 characters, and the path 3841 +
    // 1 + 249 = 4091. PATH_MAX counts the closing NUL, so four characters are left.
    fs::path folder = dir;
    while (folder.string().size() < PATH_MAX - 300) folder /= std::string(200, 'd');
    fs::create_directories(folder);
    return folder / std::string(PATH_MAX - 6 - folder.string().size(), 'p');
  }

  // The name a damaged store is moved to, for instance "preferences.damaged-1". Numbers start at
  // 1.
  fs::path aside(int n) const { return fs::path(file.string() + ".damaged-" + std::to_string(n)); }

  // The bytes of a good store holding Sel1 = 1, so a clean start is visible.
  std::string good_file() {
    // A path of its own leaves `file` untouched, so a caller can still start from an absent store.
    // The inner block ends the store before its bytes are read.
    const fs::path scratch = dir / "scratch";
    {
      Log quiet;
      PreferenceStore store(scratch, quiet);
      store.set_int("Sel1", 1);
      store.set_string("Game1Url", "https://example.org/one");
    }
    std::string data = read_bytes(scratch);
    fs::remove(scratch);
    return data;
  }

  fs::path dir;
  fs::path file;
};

// One store writes, a second one reads the file back. The keys and texts include what a line-based
// format could trip over: spaces, line ends, quotes, backslashes, bytes that are not valid UTF-8,
// an empty key, and a value shaped like a record ("i x 1").
TEST_F(PreferenceStoreTest, ValuesRoundTripAcrossReopen) {
  // The explicit length keeps both NULs; built from the literal alone, the string would stop after
  // "a".
  const std::string with_nul("a\0b\0", 4);
  const std::string long_text(100000, 'x');
  const std::map<std::string, int> ints = {
      {"Sel1", 1}, {"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"minus", -42}, {"key with space\n", 7}, {"", 3}};
  const std::map<std::string, std::string> texts = {{"CanshowCustomPopup", "YES"},
                                                    {"lines", "one\ntwo\r\nthree\n"},
                                                    {"quotes", "say \"hi\" and 'bye' % %41 \\n"},
                                                    {"nul", with_nul},
                                                    {"empty", ""},
                                                    {"bytes", "\xff\xfe\x01 \x7f caf\xc3\xa9"},
                                                    {"end 3 0000000000000000", "i x 1"},
                                                    {"long", long_text}};
  {
    Log log;
    PreferenceStore store(file, log);
    for (const auto& [k, v] : ints) store.set_int(k, v);
    for (const auto& [k, v] : texts) store.set_string(k, v);
    // A key changes type and back; the last write wins.
    store.set_string("switch", "text");
    store.set_int("switch", 5);
    // A failed write would leave a line in the log, so an empty log here means that every value
    // was saved.
    EXPECT_TRUE(log.lines().empty());
  }
  // The writing store has to be gone by now. While it lived, a second one on the same file would
  // log that another copy is playing, and the empty-log check below would fail.
  Log log;
  PreferenceStore store(file, log);
  EXPECT_TRUE(log.lines().empty());
  for (const auto& [k, v] : ints) {
    EXPECT_TRUE(store.has_key(k)) << k;
    EXPECT_EQ(store.get_int(k), v) << k;
  }
  for (const auto& [k, v] : texts) EXPECT_EQ(store.get_string(k), v) << k;
  EXPECT_EQ(store.get_int("switch"), 5);
  // An empty text here shows that the integer replaced the earlier text instead of being stored
  // beside it.
  EXPECT_EQ(store.get_string("switch"), "");
  // The other type reads as never written.
  EXPECT_EQ(store.get_int("CanshowCustomPopup"), 0);
  EXPECT_EQ(store.get_string("Sel1"), "");
}

TEST_F(PreferenceStoreTest, NeverWrittenKeysReadZeroOrEmptyAndNothingIsCreated) {
  // Two folder levels that do not exist yet, so a store that made folders on opening or reading
  // would leave "a" behind.
  const fs::path nested = dir / "a" / "b" / "preferences";
  Log log;
  PreferenceStore store(nested, log);
  for (const char* key : {"Sel1", "Sel2", "Sel3", "Sel4", "coincollected"}) {
    EXPECT_EQ(store.get_int(key), 0) << key;
    EXPECT_EQ(store.get_string(key), "") << key;
    EXPECT_FALSE(store.has_key(key)) << key;
  }
  // An absent file is the normal first start and not damage, so nothing is logged.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(present(dir / "a"));

  store.set_int("Sel1", 1);  // the first write makes the folders
  // `store` is still open, so `again` counts as a second copy and says so in its log. That is why
  // this log is left unchecked; loading works all the same.
  Log again_log;
  PreferenceStore again(nested, again_log);
  EXPECT_EQ(again.get_int("Sel1"), 1);
  EXPECT_EQ(again.get_int("Sel2"), 0);
}

// Every case runs two stores over the same path. The first must move the bad file away unchanged
// and start from defaults; the second must load what the first one saved, without a word in its
// log.
TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndTheGameStartsClean) {
  const std::string good = good_file();
  // The fixed seed makes the garbage the same in every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string garbage(4096, '\0');
  for (char& c : garbage) c = static_cast<char>(random() & 0xff);
  std::string flipped = good;
  // "Sel1" and the space after it take five characters, so the offset lands on the value: the
  // record "i Sel1 1" becomes "i Sel1 9". The line still looks well formed, so its shape alone
  // does not show the damage.
  flipped[flipped.find("Sel1") + 5] = '9';

  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  // To drop the last line, the search for a newline starts just before the final one. For
  // "a\nend\n", six bytes long, it starts at index 4 and finds index 1, so the first two bytes,
  // "a\n", are kept.
  const std::vector<Case> cases = {
      {"empty", [&](const fs::path& p) { write_bytes(p, ""); }},
      {"cut in half", [&](const fs::path& p) { write_bytes(p, good.substr(0, good.size() / 2)); }},
      {"last newline missing", [&](const fs::path& p) { write_bytes(p, good.substr(0, good.size() - 1)); }},
      {"end line missing",
       [&](const fs::path& p) { write_bytes(p, good.substr(0, good.rfind('\n', good.size() - 2) + 1)); }},
      {"a value changed", [&](const fs::path& p) { write_bytes(p, flipped); }},
      {"a record after the end line", [&](const fs::path& p) { write_bytes(p, good + "i Sel2 1\n"); }},
      {"binary garbage", [&](const fs::path& p) { write_bytes(p, garbage); }},
      {"another program's text", [&](const fs::path& p) { write_bytes(p, "Sel1: 1\nSel2: 1\n"); }},
      {"over the size limit", [&](const fs::path& p) { write_bytes(p, std::string(17 * 1024 * 1024, 'x')); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(file);
    // Taken before a store opens the file, since opening moves it; the copy set aside is compared
    // with these bytes.
    const std::string before = read_bytes(file);
    {
      Log log;
      PreferenceStore store(file, log);
      EXPECT_EQ(damaged_warnings(log), 1u);
      EXPECT_TRUE(log.mentions(aside(1).string()));
      EXPECT_EQ(store.get_int("Sel1"), 0);
      EXPECT_EQ(store.get_string("Game1Url"), "");
      // The file was moved, not copied, so its place stays empty until the next write.
      EXPECT_FALSE(present(file));
      ASSERT_TRUE(present(aside(1)));
      EXPECT_EQ(read_bytes(aside(1)), before);
      // The first write after the damage makes a new file. The second store below must find this
      // value and still no Sel1, so nothing of the damaged file came back.
      store.set_int("Sel2", 1);
    }
    Log log;
    PreferenceStore store(file, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.get_int("Sel2"), 1);
    EXPECT_EQ(store.get_int("Sel1"), 0);
    // Both go, so that the next case starts without a store and its damaged copy gets number 1
    // again.
    fs::remove_all(file);
    fs::remove_all(aside(1));
  }
}

TEST_F(PreferenceStoreTest, SetAsideNeverOverwritesAnEarlierOne) {
  write_bytes(file, "first");
  {
    Log log;
    PreferenceStore store(file, log);
  }
  // The first store moved the earlier file to number 1 and wrote nothing, so this creates a new
  // file. Its damage has to go to number 2.
  write_bytes(file, "second");
  Log log;
  PreferenceStore store(file, log);
  EXPECT_EQ(damaged_warnings(log), 1u);
  EXPECT_EQ(read_bytes(aside(1)), "first");
  EXPECT_EQ(read_bytes(aside(2)), "second");
}

// What could not be read, or not be moved aside, is no proof of damage: it stays
// exactly as it was, the run plays with defaults, and nothing is written over it.
TEST_F(PreferenceStoreTest, StoreThatCannotBeReadOrSetAsideIsNeverWrittenOver) {
  const std::string good = good_file();
  // Near the name length limit, "<name>.damaged-1" is too long to exist; so is it
  // near the path length limit.
  const fs::path long_name = dir / std::string(250, 'p');
  // Here the name has room but the whole path has not: 4091 characters plus the ten of
  // ".damaged-1" pass a PATH_MAX of 4096.
  const fs::path long_path = near_path_limit();
  // `make` puts the obstacle at `at`, and `said` is the text the store's single log line has to
  // contain.
  struct Case {
    const char* what;
    fs::path at;
    std::function<void(const fs::path&)> make;
    const char* said;
    bool unprivileged;  // root reads any file: checked in a child that gives up its rights
  };
  // The folder holds a file, so it cannot be removed as an empty one. The link's target is its own
  // name, so following it never ends. A plain open of the pipe for reading would wait for a
  // writer, so a store that tried that would hang here.
  const std::vector<Case> cases = {
      {"a folder", file,
       [&](const fs::path& p) {
         fs::create_directory(p);
         write_bytes(p / "inside", "x");
       },
       "a folder", false},
      {"a link to itself", file, [&](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "a link that leads nowhere", false},
      {"a named pipe", file, [&](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "a named pipe", false},
      {"damaged, name too long to set aside", long_name, [&](const fs::path& p) { write_bytes(p, "not a store"); },
       "could not be moved", false},
      {"damaged, path too long to set aside", long_path, [&](const fs::path& p) { write_bytes(p, "not a store"); },
       "could not be moved", false},
      // Last: a skip ends the loop.
      {"mode 000", file,
       [&](const fs::path& p) {
         write_bytes(p, good);
         ::chmod(p.c_str(), 0);
       },
       "Permission denied", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(c.at);
    // Asked of the name itself, so the link is seen as a link. Following it would fail instead.
    const auto type = fs::symlink_status(c.at).type();
    const std::string bytes = type == fs::file_type::regular ? read_bytes(c.at) : std::string();
    // Returns a code instead of using EXPECT, because it may run in a forked child, whose recorded
    // failures the parent would never see. 0 is success; 2, 3 and 4 tell which step went wrong:
    // the opening, the defaults, or the change kept in memory.
    const auto check = [&]() -> int {
      Log log;
      PreferenceStore store(c.at, log);
      // One line has to explain the obstacle, and the store has to know that it cannot write. A
      // second line would be as wrong as none.
      if (log.lines().size() != 1 || !log.mentions(c.said) || store.writable()) return 2;
      if (store.get_int("Sel1") != 0) return 3;
      // Neither this change nor the flush may add a line: the user was already told once, on
      // opening.
      store.set_int("Sel2", 1);  // kept in memory only
      store.flush();
      if (store.get_int("Sel2") != 1 || log.lines().size() != 1) return 4;
      return 0;
    };
    // Permission bits do not stop root, so as root the refused read can be seen only from a
    // process with fewer rights.
    if (c.unprivileged && ::geteuid() == 0) {
      ::chmod(dir.c_str(), 0777);
      // Giving up root cannot be undone, so a child does it and the parent keeps the rights it
      // needs for cleaning up. `dir` was opened to everyone first, because mkdtemp makes it for
      // its owner alone and the child could not enter it.
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. 77 means that the rights could not be dropped and lies outside the codes of
        // check(). _exit skips the fixture's destructor, which would delete the folder under the
        // parent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
        ::_exit(check());
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop privileges here";
      EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
      EXPECT_EQ(check(), 0);
    }
    // Still the same kind of thing as before, so the store did not replace the folder, link or
    // pipe with a file of its own.
    EXPECT_EQ(fs::symlink_status(c.at).type(), type);
    if (type == fs::file_type::regular) {
      ::chmod(c.at.c_str(), 0644);
      EXPECT_EQ(read_bytes(c.at), bytes);
    }
    // No set-aside copy may appear beside it, not even under a shortened name that keeps the
    // ".damaged-" part.
    for (const auto& entry : fs::directory_iterator(c.at.parent_path()))
      EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    // Only the "mode 000" case gets in here: it alone puts a regular file at `file`.
    if (c.at == file && type == fs::file_type::regular) {
      // Readable again, the child's progress is all there.
      Log log;
      EXPECT_EQ(PreferenceStore(file, log).get_int("Sel1"), 1);
    }
    // Four cases share `file`, so each has to leave the place free for the next one.
    fs::remove_all(c.at);
  }
}

TEST_F(PreferenceStoreTest, SavesWorkAtAPathNearTheLengthLimit) {
  // Hides the fixture's `file`. With so few characters left, a neighbour such as "<path>.previous"
  // has no room: 4091 + 9 = 4100. The save must go through without complaint all the same.
  const fs::path file = near_path_limit();
  {
    Log log;
    PreferenceStore store(file, log);
    store.set_int("Sel1", 1);
    // The streamed part runs only when the check fails, and then the log has at least one line, so
    // front() is valid.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  }
  Log log;
  EXPECT_EQ(PreferenceStore(file, log).get_int("Sel1"), 1);
}

// The third argument names a file to take over when the store's own file does not exist yet.
TEST_F(PreferenceStoreTest, StoreUnderItsFormerNameIsTakenOver) {
  const fs::path former = dir / "preferences.yaml";
  write_bytes(former, good_file());
  {
    Log log;
    PreferenceStore store(file, log, former);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.get_int("Sel1"), 1);
    // Taken over means moved: a former file left behind would be a second, ageing store.
    EXPECT_FALSE(present(former));
    store.set_int("Sel2", 1);
  }
  // A former file appearing later is not read over the store.
  write_bytes(former, "stale");
  // Now `file` exists, so the former file is neither read, set aside nor removed. "stale" is no
  // valid store, so reading it would show up in the log.
  Log log;
  PreferenceStore store(file, log, former);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.get_int("Sel1"), 1);
  EXPECT_EQ(store.get_int("Sel2"), 1);
  EXPECT_EQ(read_bytes(former), "stale");
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsTheValueAndTheNextWriteSavesEverything) {
  const fs::path blocked = dir / "sub" / "preferences";
  // A file in the folder's place makes the write fail for root too, which taking away permissions
  // would not do.
  write_bytes(dir / "sub", "a file where the folder should be");
  Log log;
  PreferenceStore store(blocked, log);
  EXPECT_TRUE(log.lines().empty());  // nothing stored there, so nothing is damaged
  store.set_int("Sel1", 1);
  // The failure is logged, but the value stays in memory, so play goes on and a later write can
  // still save it.
  EXPECT_TRUE(log.mentions("could not write " + blocked.string()));
  EXPECT_EQ(store.get_int("Sel1"), 1);

  fs::remove(dir / "sub");
  // The same value again still writes, since the file is behind memory; so does flush.
  store.flush();
  // A store of its own reads what the flush put on disk; asking `store` would only show its
  // memory. The temporary is gone at the end of its statement.
  Log between_log;
  EXPECT_EQ(PreferenceStore(blocked, between_log).get_int("Sel1"), 1);
  store.set_int("Sel1", 1);
  store.set_int("Sel2", 1);
  Log again_log;
  PreferenceStore again(blocked, again_log);
  EXPECT_EQ(again.get_int("Sel1"), 1);
  EXPECT_EQ(again.get_int("Sel2"), 1);
}

// The first half checks that opening ignores and clears what killed writes left. The second blocks
// the names a save might use and checks that saving finds another way.
TEST_F(PreferenceStoreTest, LeftoverTemporariesNeverBreakLoadingOrWriting) {
  {
    Log log;
    PreferenceStore store(file, log);
    store.set_int("Sel1", 1);
  }
  const fs::path stale = dir / ".tmp-Ab12Cd";  // as a killed write leaves it
  // One leftover looks like the start of a store with Sel1 at 0 and the other is garbage. Loading
  // the first would change the value, and loading the second would be logged as damage.
  for (const std::string& leftover : {std::string("metro-prefs 1\ni Sel1 0\n"), std::string("\x01\x02garbage")}) {
    write_bytes(stale, leftover);
    write_bytes(file.string() + ".tmp", leftover);  // where earlier builds wrote
    Log log;
    PreferenceStore store(file, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.get_int("Sel1"), 1);
    EXPECT_FALSE(present(stale));
    EXPECT_FALSE(present(file.string() + ".tmp"));
  }
  // Folders in the temporaries' places, and a link planted where one was: saves work
  // anyway and write through nothing.
  const fs::path victim = dir / "victim";
  write_bytes(victim, "keep");
  fs::create_directory(file.string() + ".tmp");
  fs::create_directory(dir / ".tmp-XXXXXX");
  {
    Log log;
    PreferenceStore store(file, log);
    // Planted only after the store has opened, because opening clears such names. The loop above
    // checked that `stale` itself is gone, so the name is free.
    fs::create_symlink(victim, stale);
    for (int n = 0; n < 3; ++n) store.set_int("Sel3", n + 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(read_bytes(victim), "keep");
  }
  Log again_log;
  PreferenceStore again(file, again_log);
  EXPECT_EQ(again.get_int("Sel3"), 3);
  EXPECT_TRUE(again_log.lines().empty());
}

// A child writes keys in a loop and reports every write that returned; it is killed at
// random moments. Every reported write must be on disk and the file must always load.
TEST_F(PreferenceStoreTest, ReportedWritesSurviveKill9) {
  constexpr int kRounds = 20;
  constexpr int kSlots = 16;
  // Every round has keys of its own, so what earlier rounds saved is never rewritten and can be
  // checked again after each later kill.
  const auto slot_key = [](int round, int slot) { return "r" + std::to_string(round) + "_" + std::to_string(slot); };
  const auto last_text = [](int round, int seq) {
    return "round " + std::to_string(round) + "\n\"seq\" " + std::to_string(seq);
  };
  // The seed fixes the list of delays, but how far the child gets in that time still differs from
  // run to run.
  std::mt19937 random(20261223);
  std::map<std::string, int> earlier_rounds;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // The store opens after the fork, so the child owns it and its hold ends when the child is
      // killed. Any log line on opening means that the previous kill left a bad file, told by exit
      // code 3.
      Log log;
      PreferenceStore store(file, log);
      if (!log.lines().empty()) ::_exit(3);
      for (int seq = 1;; ++seq) {
        // Sixteen slots are used in turn, so seq 17 writes slot 1 again. That tests replacing old
        // values as well as adding new ones.
        store.set_int(slot_key(round, seq % kSlots), seq);
        store.set_string("last", last_text(round, seq));
        // Sent only after both writes have returned, since the report is the promise being tested.
        // A pipe takes so few bytes in one piece, so a kill cannot leave half a number.
        if (::write(fds[1], &seq, sizeof seq) != static_cast<ssize_t>(sizeof seq)) ::_exit(4);
      }
    }
    ::close(fds[1]);
    // The parent's write end had to be closed before this. While it stayed open, the draining loop
    // after the kill would wait forever instead of meeting the end of the pipe.
    std::vector<int> reported;
    int seq = 0;
    // Wait for the first write, then kill at a random moment within the next writes.
    ASSERT_EQ(::read(fds[0], &seq, sizeof seq), static_cast<ssize_t>(sizeof seq));
    reported.push_back(seq);
    // Between 0 and 19999 microseconds, so the kill can hit any stage of a save.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child's loop has no normal end. An exit instead of a signal means it gave up by itself,
    // with code 3 or 4.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    while (::read(fds[0], &seq, sizeof seq) == static_cast<ssize_t>(sizeof seq)) reported.push_back(seq);
    ::close(fds[0]);

    // Reports still in the pipe when the child died have been read by now, so this is the last
    // write that the child knew to be finished.
    const int last = reported.back();
    Log log;
    PreferenceStore store(file, log);
    ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
    ASSERT_FALSE(present(aside(1)));
    // At most one write (the one after the last report) may have landed unreported.
    for (int slot = 0; slot < kSlots; ++slot) {
      // The newest reported number that falls in this slot, or 0 if there is none. With 1 to 20
      // reported, slot 4 expects 20 and slot 5 expects 5; slot 5 may also hold 21, the write under
      // way when the kill came.
      int expected = 0;
      for (int s : reported)
        if (s % kSlots == slot) expected = s;
      const int value = store.get_int(slot_key(round, slot));
      if ((last + 1) % kSlots == slot && value == last + 1) continue;
      EXPECT_EQ(value, expected) << "slot " << slot << ", last reported " << last;
    }
    const std::string text = store.get_string("last");
    // "last" is written after the slot, so a kill between the two leaves the new slot value beside
    // the old text. Both states are allowed.
    EXPECT_TRUE(text == last_text(round, last) || text == last_text(round, last + 1)) << text;
    for (const auto& [key, value] : earlier_rounds) EXPECT_EQ(store.get_int(key), value) << key;
    // Records what the store really holds, not `expected`: an unreported write that did land must
    // survive the later rounds too.
    for (int slot = 0; slot < kSlots; ++slot)
      earlier_rounds[slot_key(round, slot)] = store.get_int(slot_key(round, slot));
  }
}

}  // namespace

namespace {

using Values = std::map<std::string, std::string>;

// What a store holds, as text, for comparing whole generations.
Values contents(const PreferenceStore& store, const std::vector<std::string>& keys) {
  // Both types go into one text, so 1 becomes "1|" and a text becomes "0|" followed by that text.
  // Keys the store does not have are left out, so a lost key differs from a stored zero.
  Values out;
  for (const auto& key : keys)
    if (store.has_key(key)) out[key] = std::to_string(store.get_int(key)) + "|" + store.get_string(key);
  return out;
}

// Looks at the names directly inside `folder`, folders included, and does not go deeper.
std::size_t files_containing(const fs::path& folder, const std::string& part) {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(part) != std::string::npos) ++n;
  return n;
}

TEST_F(PreferenceStoreTest, OnlyOneCopyOfTheGameWritesTheStore) {
  // The copy that came first keeps the store; one started meanwhile plays without
  // saving, says so, and leaves the first one's half-written save alone.
  struct Case {
    const char* what;
    bool across_processes;
  };
  // The same story is played twice, because two stores in one process and stores in two processes
  // can meet a lock differently.
  for (const Case& c : {Case{"two stores in one process", false}, Case{"a second program", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path half_written = dir / ".tmp-Zz9Yy8";
    // One pipe carries orders to the child, the other its answers. They are made in both cases, so
    // the cleanup below is the same for both.
    int to_child[2], from_child[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(from_child), 0);
    pid_t child = -1;
    std::unique_ptr<Log> first_log = std::make_unique<Log>();
    std::unique_ptr<PreferenceStore> first;
    // Makes the first copy save `key`, wherever it lives. For the child only the digit travels:
    // "Sel2" sends '2', and the child puts "Sel" back in front. Waiting for the echo means that
    // the save is finished before the test goes on.
    const auto first_plays = [&](const char* key) {
      if (!c.across_processes) return first->set_int(key, 1);
      char k = key[3];
      ASSERT_EQ(::write(to_child[1], &k, 1), 1);
      ASSERT_EQ(::read(from_child[0], &k, 1), 1);
    };
    if (c.across_processes) {
      // The child opens the store before it answers its first order, so once first_plays("Sel1")
      // returns, the first copy surely holds it.
      child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Log log;
        PreferenceStore store(file, log);
        char k = 0;
        while (::read(to_child[0], &k, 1) == 1) {
          // Leaves without running destructors, so the store is given up by the end of the process
          // itself. 0 says that the first copy logged nothing at all.
          if (k == 'q') ::_exit(log.lines().empty() ? 0 : 3);
          store.set_int(std::string("Sel") + k, 1);
          if (::write(from_child[1], &k, 1) != 1) ::_exit(4);
        }
        ::_exit(5);
      }
    } else {
      first = std::make_unique<PreferenceStore>(file, *first_log);
    }
    first_plays("Sel1");
    // Written after the first copy opened, because an owner clears such files on opening. It
    // stands for a save the first copy is in the middle of.
    write_bytes(half_written, "metro-prefs 1\n");

    {
      Log log;
      PreferenceStore second(file, log);
      EXPECT_FALSE(second.owner());
      EXPECT_FALSE(second.writable());
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.mentions("another copy of the game is playing on " + file.string()));
      EXPECT_EQ(second.get_int("Sel1"), 1);  // it starts from what the first one had saved
      EXPECT_TRUE(present(half_written));
      // The two copies take turns here. If the second one saved its whole state, Sel2 would be
      // lost or Sel4 would reach the disk, and the checks on `next` would show it.
      second.set_int("Sel4", 1);
      first_plays("Sel2");
      second.set_int("Sel5", 1);
      EXPECT_EQ(log.lines().size(), 1u);  // its own changes are no surprise: nothing more said
    }
    first_plays("Sel3");
    if (c.across_processes) {
      ASSERT_EQ(::write(to_child[1], "q", 1), 1);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      // The first store must be destroyed before `next` opens, or `next` would be turned away as
      // another copy.
      EXPECT_TRUE(first_log->lines().empty());
      first.reset();
    }
    for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) ::close(fd);

    // The first copy gone, the next one owns the store and clears the leftover.
    Log log;
    PreferenceStore next(file, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(next.owner());
    EXPECT_FALSE(present(half_written));
    // The disk has the three keys of the first copy and none that the second one set.
    for (const char* key : {"Sel1", "Sel2", "Sel3"}) EXPECT_EQ(next.get_int(key), 1) << key;
    for (const char* key : {"Sel4", "Sel5"}) EXPECT_FALSE(next.has_key(key)) << key;
  }
}

// Where files cannot be locked (the browser's), the front end says another copy holds
// the store; this one then takes the second copy's way whatever the lock file says.
TEST_F(PreferenceStoreTest, AStoreToldAnotherCopyHoldsItNeverWritesIt) {
  struct Case {
    const char* what;
    const char* bytes;  // the store's file, or nullptr for the first copy's save
  };
  for (const Case& c : {Case{"a good store", nullptr}, Case{"a damaged store", "metro-prefs 1\nbroken\n"}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      // This store is closed again before the test goes on, so no one holds the file when `second`
      // opens. Only the argument passed to it says otherwise.
      Log log;
      PreferenceStore first(file, log);
      first.set_int("Sel1", 1);
    }
    if (c.bytes) write_bytes(file, c.bytes);
    const std::string saved = read_bytes(file);
    const fs::path half_written = dir / ".tmp-Zz9Yy8";
    // Written after the first store is gone and before the second opens, so if it disappears,
    // `second` removed it.
    write_bytes(half_written, "metro-prefs 1\n");

    Log log;
    int writes = 0;
    {
      // The empty third argument means that there is no former file; the fourth says who holds the
      // store.
      PreferenceStore second(file, log, {}, PreferenceStore::Owner::AnotherCopy);
      second.set_after_write([&writes] { ++writes; });
      EXPECT_FALSE(second.owner());
      EXPECT_FALSE(second.writable());
      EXPECT_TRUE(log.mentions("another copy of the game is playing on " + file.string()));
      // A good store is read as usual; a damaged one gives defaults. It stays where it is, since
      // moving it is left to the owner.
      EXPECT_EQ(second.get_int("Sel1"), c.bytes ? 0 : 1);
      second.set_int("Sel4", 1);
      EXPECT_EQ(second.get_int("Sel4"), 1);  // it plays on in memory
      EXPECT_TRUE(second.flush());           // nothing it could save is waiting
    }
    // Checked after the block, so a save made by the destructor would be counted as well.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(read_bytes(file), saved);
    EXPECT_TRUE(present(half_written));
    EXPECT_EQ(files_containing(dir, ".damaged-"), 0u);
    // Sel4 is indeed gone, but this store never promised to save it, so the message about lost
    // changes would be wrong here.
    EXPECT_FALSE(log.mentions("they are lost"));
  }
}

// A change that could not be written waits in memory, and the store's destructor makes the last
// attempt. The cases differ only in whether the obstacle is removed before that.
TEST_F(PreferenceStoreTest, AFailedSaveIsMadeWhenTheStoreGoesAndSaidWhenItCannotBe) {
  struct Case {
    const char* what;
    bool cleared_before_quit;
  };
  for (const Case& c : {Case{"the obstacle is gone by then", true}, Case{"it is still there", false}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log log;
    {
      PreferenceStore store(file, log);
      store.set_int("Sel3", 1);
      // The last save's rename meets a folder in the file's place.
      fs::remove(file);
      fs::create_directories(file / "in the way");
      store.set_int("Sel4", 1);
      EXPECT_TRUE(log.mentions("could not write " + file.string()));
      // False means that a change is still waiting: the folder is in the way for this attempt too.
      EXPECT_FALSE(store.flush());
      if (c.cleared_before_quit) fs::remove_all(file);
    }
    // Asked after the block, since it is the destructor that either saves the change or reports it
    // lost.
    EXPECT_EQ(log.mentions("could not save the last changes to " + file.string() + "; they are lost"),
              !c.cleared_before_quit);
    if (!c.cleared_before_quit) fs::remove_all(file);
    Log again_log;
    PreferenceStore again(file, again_log);
    EXPECT_EQ(again.get_int("Sel4"), c.cleared_before_quit ? 1 : 0);
  }
}

// A child stores whole documents in a loop and reports each one that returned; it is
// killed at random moments. The store then holds one document, never a mix.
TEST_F(PreferenceStoreTest, AKillInsideADocumentWriteLeavesOneWholeDocument) {
  constexpr int kRounds = 20;
  // All fifteen keys of a document get the same text, so a mix of two documents shows as two
  // different values.
  constexpr int kKeys = 15;
  const auto key = [](int n) { return "Game" + std::to_string(n) + "Url"; };
  std::mt19937 random(20270101);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      Log log;
      PreferenceStore store(file, log);
      for (int seq = 1;; ++seq) {
        PrefValues document;
        for (int n = 0; n < kKeys; ++n) document[key(n)] = "r" + std::to_string(round) + "-" + std::to_string(seq);
        // One call stores the whole document. Separate set_string calls would each save by
        // themselves, and a kill between them would leave a mix.
        store.set_all(document);
        if (::write(fds[1], &seq, sizeof seq) != static_cast<ssize_t>(sizeof seq)) ::_exit(4);
      }
    }
    ::close(fds[1]);
    int seq = 0, last = 0;
    ASSERT_EQ(::read(fds[0], &seq, sizeof seq), static_cast<ssize_t>(sizeof seq));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    // Starts from the first report and moves on with each one still in the pipe; the child is dead
    // by now, so the loop ends.
    last = seq;
    while (::read(fds[0], &seq, sizeof seq) == static_cast<ssize_t>(sizeof seq)) last = seq;
    ::close(fds[0]);

    Log log;
    PreferenceStore store(file, log);
    ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
    const std::string first = store.get_string(key(0));
    const std::string prefix = "r" + std::to_string(round) + "-";
    // The document after the last report may have landed without being reported, so one number
    // more is allowed. The loop below then holds every other key to the same text.
    EXPECT_TRUE(first == prefix + std::to_string(last) || first == prefix + std::to_string(last + 1)) << first;
    for (int n = 1; n < kKeys; ++n) EXPECT_EQ(store.get_string(key(n)), first) << key(n);
  }
}

// Whatever one flipped byte or a cut does to the store or its previous copy, every
// unlock comes back from one generation or the other.
TEST_F(PreferenceStoreTest, EveryByteFlippedOrCutLeavesOneWholeGeneration) {
  const std::vector<std::string> keys = {"Sel1", "Sel2", "Sel3", "Sel4", "coincollected", "Game1Url"};
  Values older, newer;
  std::string main_bytes, previous_bytes;
  {
    Log log;
    PreferenceStore store(file, log);
    store.set_int("Sel1", 1);
    store.set_int("Sel2", 1);
    store.set_all({{"Sel3", 1}, {"coincollected", 1000}, {"Game1Url", std::string("https://example.org/a b")}});
    // Taken just before the last write. That write puts Sel4 in the store and leaves this state in
    // the previous copy.
    older = contents(store, keys);
    store.set_int("Sel4", 1);
    newer = contents(store, keys);
    main_bytes = read_bytes(file);
    previous_bytes = read_bytes(store.previous_path());
  }
  // If the two were equal, the loop could not tell which generation came back.
  ASSERT_NE(older, newer);
  const fs::path previous = file.string() + ".previous";

  enum class Which { Store, Previous };
  struct Damage {
    const char* what;
    Which which;
    // Gets its own copy of the bytes and the position to damage, and returns what goes on disk. A
    // cut at position 0 gives an empty file.
    std::function<std::string(std::string, std::size_t)> apply;
  };
  const std::vector<Damage> damages = {
      {"low bit of the store flipped", Which::Store,
       [](std::string b, std::size_t i) {
         // The lowest bit can turn a valid character into another valid one: '1' (0x31) becomes
         // '0' (0x30). The high bit below makes an ASCII byte into one outside ASCII.
         b[i] ^= 0x01;
         return b;
       }},
      {"high bit of the store flipped", Which::Store,
       [](std::string b, std::size_t i) {
         b[i] ^= 0x80;
         return b;
       }},
      {"store cut", Which::Store, [](std::string b, std::size_t i) { return b.substr(0, i); }},
      {"previous copy flipped", Which::Previous,
       [](std::string b, std::size_t i) {
         b[i] ^= 0x04;
         return b;
       }},
      {"previous copy cut", Which::Previous, [](std::string b, std::size_t i) { return b.substr(0, i); }},
  };
  std::size_t runs = 0, went_back = 0;
  for (const Damage& d : damages) {
    const std::string& original = d.which == Which::Store ? main_bytes : previous_bytes;
    for (std::size_t i = 0; i < original.size(); ++i) {
      SCOPED_TRACE(std::string(d.what) + " at byte " + std::to_string(i));
      // A fresh folder for each load, so copies set aside by one run cannot affect the next.
      fs::remove_all(dir);
      fs::create_directories(dir);
      write_bytes(file, d.which == Which::Store ? d.apply(main_bytes, i) : main_bytes);
      write_bytes(previous, d.which == Which::Previous ? d.apply(previous_bytes, i) : previous_bytes);
      Log log;
      // The store is a temporary and gone after this line, so the reopening below finds the file
      // free.
      const Values got = contents(PreferenceStore(file, log), keys);
      ++runs;
      if (got == older) {
        ++went_back;
        // Going back is right only when the store itself was damaged; a bad previous copy must not
        // cost the newest save.
        EXPECT_EQ(d.which, Which::Store);
        // Back on its feet: the store itself holds that generation again.
        Log again_log;
        // The second load has to be silent: the first one put the older generation back as the
        // store, so the damage is not met again.
        EXPECT_EQ(contents(PreferenceStore(file, again_log), keys), older);
        EXPECT_TRUE(again_log.lines().empty());
      } else {
        ASSERT_EQ(got, newer);
      }
    }
  }
  // Every damage of the store itself was caught and went back.
  EXPECT_EQ(went_back, main_bytes.size() * 3) << runs << " runs";
  std::printf("damaged stores: %zu loads, %zu went back a generation, the rest kept the newest\n", runs, went_back);
}

TEST_F(PreferenceStoreTest, OnlyTheNewestFewDamagedCopiesAreKept) {
  // Four more damaged files than are kept. Numbers go on rising after old copies are removed, so
  // round n gets number n and does not fill a gap left by an earlier one.
  for (int n = 1; n <= PreferenceStore::kDamagedKept + 4; ++n) {
    write_bytes(file, "damaged " + std::to_string(n));
    Log log;
    PreferenceStore store(file, log);
    EXPECT_TRUE(log.mentions(aside(n).string()));
  }
  write_bytes(dir / "preferences.damaged-x", "not one of ours");
  for (int n = 1; n <= PreferenceStore::kDamagedKept + 4; ++n) {
    // With kDamagedKept + 4 copies made, the oldest four are gone. If five were kept, nine would
    // be made and numbers 5 to 9 would remain.
    const bool kept = n > 4;
    ASSERT_EQ(present(aside(n)), kept) << n;
    if (kept) {
      EXPECT_EQ(read_bytes(aside(n)), "damaged " + std::to_string(n));
    }
  }
  // The one extra is the file ending in "-x", whose name the search matches too.
  EXPECT_EQ(files_containing(dir, ".damaged-"), static_cast<std::size_t>(PreferenceStore::kDamagedKept) + 1);
}

// The browser keeps one damaged copy: those already there are cut down at once, and a
// later set-aside still leaves only the newest, of the store and of its previous copy.
TEST_F(PreferenceStoreTest, AFrontEndMayKeepFewerDamagedCopies) {
  for (int n = 1; n <= 3; ++n) write_bytes(aside(n), "damaged " + std::to_string(n));
  // Copies of the previous file have a number series of their own, apart from those of the store.
  const fs::path previous_aside(file.string() + ".previous.damaged-1");
  write_bytes(previous_aside, "old damage");
  {
    Log log;
    PreferenceStore store(file, log);
    store.set_damaged_kept(1);
    // Four copies were there, three of the store and one of its previous file. One of each
    // remains, so the limit holds for each series by itself.
    EXPECT_EQ(files_containing(dir, ".damaged-"), 2u);
    EXPECT_TRUE(present(aside(3)));
    EXPECT_TRUE(present(previous_aside));
    store.set_int("Sel1", 1);
  }
  // Both files are damaged now, so opening has to set both aside, each under the next number of
  // its series: 4 for the store and 2 for the previous copy.
  write_bytes(file, "damaged 4");
  write_bytes(fs::path(file.string() + ".previous"), "damaged previous");
  Log log;
  PreferenceStore store(file, log);
  store.set_damaged_kept(1);
  // Again one of each, now the new ones: number 3 of the store and number 1 of the previous copy
  // have made way.
  EXPECT_EQ(files_containing(dir, ".damaged-"), 2u);
  EXPECT_EQ(read_bytes(aside(4)), "damaged 4");
  EXPECT_EQ(read_bytes(fs::path(file.string() + ".previous.damaged-2")), "damaged previous");
}

}  // namespace
