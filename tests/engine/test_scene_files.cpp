// Scene files: building objects, fields, references and bindings; every error at once
// with file, line and column; scene loads, persistent objects.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// Has a field of each kind these scene files fill: numbers, text, references, a list and a
// binding. Calls from bindings and by name land in calls, where -1 stands for Done and other
// values are arguments of Pick.
struct Panel : Behaviour {
  int count = 0;
  float speed = 1;
  std::string label;
  std::vector<ObjectRef> items;
  ObjectRef target;
  Binding on_done;
  std::vector<int> calls;
  // Starts at -1 so that an awake that never ran can be told from one that saw an empty list.
  int awake_saw_items = -1;
  void awake() override { awake_saw_items = static_cast<int>(items.size()); }
  void Pick(int i) { calls.push_back(i); }
  void Done() { calls.push_back(-1); }
};

// The names given here are the keys and operations a scene file may use. Types are held per
// engine, so each test that loads a Panel must call this on its own engine before loading.
void declare(Engine& e) {
  platform::Registry(e.types())
      .behaviour<Panel>("Panel")
      .field("count", &Panel::count)
      .field("speed", &Panel::speed)
      .field("label", &Panel::label)
      .field("items", &Panel::items)
      .field("target", &Panel::target)
      .field("on_done", &Panel::on_done)
      .op("Pick", &Panel::Pick)
      .op("Done", &Panel::Done);
}

// Main refers to A and Box before either is defined, so references can only be resolved once the
// whole file is built. Box/B is a path from parent to child.
const char* kGood = R"(version: 1
objects:
  - name: Main
    position: [1, 2]
    components:
      - Panel: {count: 3, label: hi, items: [A, Box/B], target: Box, on_done: {target: Main, op: Pick, arg: 7}}
  - name: Box
    active: false
    scale: 2
    children:
      - name: B
        tag: Tag1
  - name: A
)";

}  // namespace

TEST(SceneFiles, BuildsObjectsFieldsReferencesAndBindings) {
  test_support::TestEngine t;
  declare(t.engine);
  auto result = load_scene_text(t.engine, kGood, "good.yaml");
  ASSERT_TRUE(result.ok()) << result.report();
  GameObject& main = t.scene().find("Main");
  // Two numbers are enough for a position; z becomes 0.
  EXPECT_EQ(main.position(), (Vec3{1, 2, 0}));
  Panel& p = main.need<Panel>();
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.label, "hi");
  ASSERT_EQ(p.items.size(), 2u);
  // Only the child B carries this tag, so it proves that the path was followed and that the list
  // kept its order.
  EXPECT_EQ(p.items[1]->tag(), "Tag1");
  EXPECT_EQ(p.awake_saw_items, 2);  // hooks run after the file is wired
  EXPECT_FALSE(p.target->active_self());
  // A single number for scale applies to all three axes.
  EXPECT_EQ(p.target->local_scale(), (Vec3{2, 2, 2}));
  p.on_done.invoke(t.engine);
  EXPECT_EQ(p.calls, (std::vector<int>{7}));
  EXPECT_TRUE(t.engine.types().call(main, "Done", {}));
  EXPECT_EQ(p.calls.back(), -1);
}

TEST(SceneFiles, ReportsEveryFaultWithLineAndColumn) {
  test_support::TestEngine t;
  declare(t.engine);
  // Two objects named Dup are no fault by themselves; only the reference to that name in the last
  // line is. The binding without a target falls back to the object that holds it, so its error
  // names Main.
  const char* bad = R"(version: 1
objects:
  - name: Main
    components:
      - Wobble: {}
      - Panel: {count: lots, items: [Ghost], on_done: {op: Fly}, colour: red}
  - name: Dup
  - name: Dup
  - name: Other
    components:
      - Panel: {target: Dup}
)";
  auto result = load_scene_text(t.engine, bad, "bad.yaml");
  std::vector<std::string> got;
  for (auto& e : result.errors) got.push_back(e.text());
  std::vector<std::string> want_parts{
      "bad.yaml:5:9: unknown component 'Wobble'",       "bad.yaml:6:24: expected an integer, got 'lots'",
      "bad.yaml:6:66: unknown field 'colour' of Panel", "bad.yaml:6:38: no object named 'Ghost'",
      "bad.yaml:6:60: no operation 'Fly' on 'Main'",    "bad.yaml:11:25: object name 'Dup' is ambiguous",
  };
  // The equal count rules out extra errors, while the loop below finds each expected one in any
  // order.
  ASSERT_EQ(got.size(), want_parts.size()) << result.report();
  for (auto& part : want_parts) {
    bool found = false;
    // rfind with position 0 matches only at the start, so this tests for a prefix and the rest of
    // the message may vary.
    for (auto& g : got) found = found || g.rfind(part, 0) == 0;
    EXPECT_TRUE(found) << "expected: " << part << "\ngot:\n" << result.report();
  }
  // What was valid is still built.
  EXPECT_NE(t.scene().try_find("Other"), nullptr);
}

TEST(SceneFiles, BrokenYamlIsOneErrorAndNothingBuilt) {
  test_support::TestEngine t;
  auto result = load_scene_text(t.engine, "objects:\n  - name: [unclosed\n", "broken.yaml");
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].file, "broken.yaml");
  EXPECT_GT(result.errors[0].line, 0);
  // Even the part before the unclosed bracket must not leave an object behind.
  EXPECT_EQ(t.scene().object_count(), 0u);
}

TEST(SceneFiles, CopyKeepsFieldsAndWorldPosition) {
  test_support::TestEngine t;
  declare(t.engine);
  ASSERT_TRUE(load_scene_text(t.engine, kGood, "good.yaml").ok());
  GameObject& main = t.scene().find("Main");
  GameObject& box = *t.scene().find_any("Box");
  // The second argument is the parent of the copy.
  GameObject& copy = t.scene().copy(main, &box);
  EXPECT_EQ(copy.name(), "Main(Clone)");
  EXPECT_EQ(copy.need<Panel>().count, 3);
  // The new parent is scaled by 2, so taking over the local position unchanged would have moved
  // the copy in the world.
  EXPECT_EQ(copy.position(), main.position());
  EXPECT_EQ(copy.parent(), &box);
}

TEST(Scenes, LoadReplacesAtEndOfFrameLastRequestWinsPersistentSurvive) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("scenes-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("a.yaml", "version: 1\nobjects:\n  - name: InA\n  - name: Music\n    persistent: true\n");
  write("b.yaml", "version: 1\nobjects:\n  - name: InB\n");
  write("c.yaml", "version: 1\ninclude: [shared.yaml]\nobjects:\n  - name: InC\n");
  write("shared.yaml", "version: 1\nobjects:\n  - name: Shared\n");
  test_support::TestEngine t;
  // The engine knows only names, files and their order; the callback does the actual loading. A
  // scene can be asked for by name or by its index in this list.
  t.engine.set_scene_list({{"0.a", dir / "a.yaml"}, {"1.b", dir / "b.yaml"}, {"2.c", dir / "c.yaml"}},
                          [](Engine& e, const SceneEntry& s) { load_scene_file(e, s.file); });
  t.engine.load_scene_now(0);
  EXPECT_EQ(t.engine.current_scene(), 0);
  // Two requests in one frame: the later one, index 2, replaces this one, so InB never appears.
  t.engine.load_scene("1.b");
  t.engine.load_scene(2);
  EXPECT_NE(t.scene().try_find("InA"), nullptr);  // not before the frame ends
  t.frames(1);
  EXPECT_EQ(t.engine.current_scene(), 2);
  EXPECT_EQ(t.scene().try_find("InA"), nullptr);
  EXPECT_EQ(t.scene().try_find("InB"), nullptr);
  EXPECT_NE(t.scene().try_find("InC"), nullptr);
  EXPECT_NE(t.scene().try_find("Shared"), nullptr);
  EXPECT_NE(t.scene().try_find("Music"), nullptr);
  t.engine.reload_scene();
  t.frames(1);
  // Reloading c.yaml builds InC and Shared again while Music stays from the first scene. Had the
  // old objects not been removed, there would be five.
  EXPECT_EQ(t.scene().find_all_with_tag("Untagged").size(), 3u);  // InC, Shared, Music: no doubles
  // The bad index is logged at once, without a frame in between, and the message names the file of
  // the scene that is current.
  t.engine.load_scene(9);
  EXPECT_TRUE(t.engine.log().mentions("no scene with build index 9 (the scene list has 3; asked in " +
                                      (dir / "c.yaml").string() + ")"));
  fs::remove_all(dir);
}

namespace {

namespace fs = std::filesystem;

// A small asset folder: scenes/, one picture in art/, a folder and a pipe where a
// careless include might point.
struct Assets {
  fs::path dir;
  Assets() {
    // mkdtemp writes the unique name over the X characters in place, so it needs a string it can
    // modify.
    std::string pattern = (fs::temp_directory_path() / "scene-faults-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    fs::create_directories(dir / "scenes" / "sub");
    fs::create_directories(dir / "art");
    write("art/floor.svg", "<svg viewBox='0 0 1 1'/>");
    write("outside.yaml", "version: 1\n");
    ::mkfifo((dir / "scenes" / "pipe").c_str(), 0644);
  }
  ~Assets() { fs::remove_all(dir); }
  // Truncates, so a test can write the same file again with other contents.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << text;
  }
};

// The separator goes before each part except the first: "A" three times with ", " gives "A, A, A".
std::string repeat(const std::string& part, int n, const std::string& sep = "") {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? sep : "") + part;
  return out;
}

// Objects that name each other ten times over: a million if followed.
std::string laughs() {
  std::string text = "version: 1\nobjects:\n  - &a0 {name: L}\n";
  // With its children, an entry expands to 1, 11, 111, 1111, then 11111 objects. The first four
  // add up to 1234, so a limit of 5000 is passed while a4 is being expanded.
  for (int i = 1; i <= 6; ++i)
    text += "  - &a" + std::to_string(i) + " {name: L, children: [" + repeat("*a" + std::to_string(i - 1), 10, ", ") +
            "]}\n";
  return text;
}

}  // namespace

// Each fault a careless edit or a hostile file can make: one positioned message,
// never an abort, a hang or a runaway; and what is valid beside it still loads.
TEST(SceneFiles, EveryFaultIsOnePositionedErrorNeverAnAbortOrARunaway) {
  const std::string obj = "version: 1\nobjects:\n  - name: Main\n    components:\n      - ";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
    // 0 means that the place is not fixed and only some positive line is required.
    int line;
    const char* at;  // the text the error points at, on that line; null: any column
  };
  // Several cases sit on either side of separate checks. 1e39 does not fit a float, whose largest
  // value is about 3.4e38; 3e38 does fit and must be caught by the 1e6 limit on sizes. The 600 KiB
  // comment is 614400 bytes, over the limit of 524288. An empty message, as for deep nesting,
  // accepts whatever error comes first.
  const std::vector<Case> cases = {
      {"include of a folder", "version: 1\ninclude: [sub]\n", "sub: a folder", 2, "sub"},
      {"include under /proc", "version: 1\ninclude: [/proc/self/status]\n", "outside the asset folder", 2, "/proc"},
      {"include climbing out", "version: 1\ninclude: [../../outside.yaml]\n", "outside the asset folder", 2, "../"},
      {"include of a pipe", "version: 1\ninclude: [pipe]\n", "pipe: a named pipe", 2, "pipe"},
      {"include of itself, six times", "version: 1\ninclude: [" + repeat("case.yaml", 6, ", ") + "]\n",
       "is a file that is being read already", 2, "case.yaml"},
      {"includes of one piece, over and over", "version: 1\ninclude: [" + repeat("sub/../part.yaml", 40, ", ") + "]\n",
       "more than 32 includes in one scene", 2, nullptr},  // wherever the count runs out
      {"binding key that is a map", obj + "Panel: {on_done: {target: Main, {a: b}: Main}}\n",
       "a key must be a plain name", 5, "{a: b}"},
      {"object key that is a list", "version: 1\nobjects:\n  - {name: A, [x]: 1}\n", "a key must be a plain name", 3,
       "[x]"},
      {"aliases", laughs(), "more than 5000 objects in one scene", 0, nullptr},
      {"an alias inside the node it names", "version: 1\nobjects: &o\n  - {name: A, children: *o}\n",
       "alias '*o' inside the node it names", 3, "*o"},
      {"a list over the item limit", obj + "Panel: {items: [" + repeat("A", 5000, ", ") + "]}\n",
       "a list of 5000 items; at most 4096", 5, "[A"},
      {"a file over the size limit", "version: 1\n" + std::string(600 * 1024, '#') + "\n", "larger than 524288 bytes",
       1, ""},
      {"picture by absolute path", obj + "Sprite: {image: art//etc/passwd}\n", "picture id must be", 5, "art/"},
      {"picture climbing out", obj + "Sprite: {image: art/../outside}\n", "picture id must be", 5, "art/"},
      {"missing picture", obj + "Sprite: {image: art/flor}\n", "no picture 'art/flor'", 5, "art/"},
      {"NaN position", "version: 1\nobjects:\n  - {name: A, position: [.nan, 0]}\n", "not a finite number", 3, ".nan"},
      {"infinite size", obj + "Sprite: {image: art/floor, size: [.inf, 1]}\n", "not a finite number", 5, ".inf"},
      {"number beyond a float", "version: 1\nobjects:\n  - {name: A, scale: 1e39}\n", "expected a number", 3, "1e39"},
      {"size no screen can hold", obj + "Sprite: {image: art/floor, size: [3e38, 1]}\n", "beyond 1e6 either way", 5,
       "3e38"},
      {"argument beyond an int", obj + "Panel: {on_done: {op: Pick, arg: 99999999999}}\n", "outside the integer range",
       5, "999"},
      {"tiny looping clip", obj + "Animator: {clip: {loop: true, length: 1e-45}}\n",
       "a looping clip needs a length of at least 0.01 s", 5, "1e-45"},
      {"deep nesting", "version: 1\nobjects:\n  - {name: A, position: " + repeat("[", 5000) + repeat("]", 5000) + "}\n",
       "", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder and engine for each case, so that no file or object carries over to the next.
    Assets assets;
    assets.write("scenes/case.yaml", c.text);
    // Part includes a second file in turn, so the case that repeats it also exercises nested
    // includes.
    assets.write("scenes/part.yaml", "version: 1\ninclude: [part2.yaml]\n");
    assets.write("scenes/part2.yaml", "version: 1\nobjects:\n  - name: Piece\n");
    test_support::TestEngine t;
    declare(t.engine);
    const fs::path file = assets.dir / "scenes" / "case.yaml";
    auto result = load_scene_file(t.engine, file, assets.dir);
    ASSERT_FALSE(result.ok());
    // Searches all errors, since one fault may be reported together with others.
    auto it = std::find_if(result.errors.begin(), result.errors.end(),
                           [&](const LoadError& e) { return e.message.find(c.message) != std::string::npos; });
    // The report is cut because a single case can yield a very long one.
    ASSERT_NE(it, result.errors.end()) << result.report().substr(0, 2000);
    const LoadError& e = *it;
    EXPECT_EQ(e.file, file.string()) << e.text();
    if (c.line > 0) {
      EXPECT_EQ(e.line, c.line) << e.text();
      const std::string line = [&] {
        std::size_t start = 0;
        for (int n = 1; n < c.line; ++n) start = c.text.find('\n', start) + 1;
        return c.text.substr(start, c.text.find('\n', start) - start);
      }();
      if (c.at) {
        // find counts from 0 and columns from 1. In "include: [sub]" the name is found at 10, so
        // column 11 is expected. An empty text is found at 0 and so means column 1. As the first
        // occurrence is used, the text in at must not appear earlier on that line.
        EXPECT_EQ(e.column, static_cast<int>(line.find(c.at)) + 1) << e.text();
      }
    } else {
      EXPECT_GT(e.line, 0) << e.text();
    }
    // Holds for every case, but matters for the aliases: loading has to stop at the limit instead
    // of building the million.
    EXPECT_LE(t.scene().object_count(), 5001u);
    // What was loaded despite the fault must also get through some frames.
    t.frames(3);
  }
}

TEST(SceneFiles, ErrorsInsideAnIncludeNameThatFile) {
  Assets assets;
  assets.write("scenes/case.yaml", "version: 1\ninclude: [part.yaml]\nobjects:\n  - name: Main\n");
  assets.write(
      "scenes/part.yaml",
      "version: 1\nobjects:\n  - name: Part\n    components:\n      - Wobble: {}\n      - Panel: {target: Ghost}\n");
  test_support::TestEngine t;
  declare(t.engine);
  auto result = load_scene_file(t.engine, assets.dir / "scenes" / "case.yaml", assets.dir);
  const std::string part = (assets.dir / "scenes" / "part.yaml").string();
  ASSERT_EQ(result.errors.size(), 2u) << result.report();
  // Line and column count within part.yaml, not within the file that includes it.
  EXPECT_EQ(result.errors[0].text().rfind(part + ":5:9: unknown component 'Wobble'", 0), 0u) << result.report();
  // The missing reference comes after the unknown component, in the order in which the two stand
  // in the file.
  EXPECT_EQ(result.errors[1].text().rfind(part + ":6:25: no object named 'Ghost'", 0), 0u) << result.report();
  // Faults in an include do not stop the including file from building its own objects.
  EXPECT_NE(t.scene().try_find("Main"), nullptr);
}

TEST(SceneFiles, SceneListFaultsArePlacedAndKeepTheBuildIndices) {
  Assets assets;
  struct Case {
    const char* what;
    std::string text;
    const char* message;
    int line, column;
    // How many entries the list still has after the fault. Build indices are positions in it, so a
    // broken entry keeps its place: with b lacking a file the list still has 3, and c stays at
    // index 2.
    std::size_t entries;
  };
  const std::vector<Case> cases = {
      {"empty", "", "expected 'scenes:'", 1, 1, 0},
      {"not yaml", "scenes: [unclosed\n", "did not find expected", 2, 1, 0},
      {"entry without file", "scenes:\n  - {name: a, file: case.yaml}\n  - {name: b}\n  - {name: c, file: case.yaml}\n",
       "a scene is written {name: NAME, file: FILE}", 3, 5, 3},
      {"file outside", "scenes:\n  - {name: a, file: /etc/passwd}\n", "must lie inside", 2, 21, 1},
      {"missing file", "scenes:\n  - {name: a, file: nope.yaml}\n", "no scene file", 2, 21, 1},
      {"a folder", "scenes:\n  - {name: a, file: sub}\n", "no scene file", 2, 21, 1},
  };
  // The valid entries need a real scene file, otherwise they would add errors of their own to the
  // one expected.
  assets.write("scenes/case.yaml", "version: 1\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the list of the previous case in the same folder.
    assets.write("scenes/build.yaml", c.text);
    Log log;
    int errors = 0;
    const auto list = read_scene_list(assets.dir / "scenes" / "build.yaml", log, &errors);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(list.size(), c.entries);
    ASSERT_FALSE(log.lines().empty());
    // The fault must be placed in the list file itself, even when the trouble is with a scene file
    // it names.
    const std::string want = (assets.dir / "scenes" / "build.yaml").string() + ":" + std::to_string(c.line) + ":" +
                             std::to_string(c.column) + ": scene list: ";
    EXPECT_EQ(log.lines().front().text.rfind(want, 0), 0u) << log.lines().front().text;
    EXPECT_TRUE(log.mentions(c.message)) << log.lines().front().text;
  }
}
