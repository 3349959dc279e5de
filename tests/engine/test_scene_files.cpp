// Scene files: building objects, fields, references and bindings; every error at once
// with file, line and column; scene loads, persistent objects.
#include <gtest/gtest.h>

#include <fstream>

#include "support/TestEngine.hpp"

using namespace platform;

namespace {

struct Panel : Behaviour {
  int count = 0;
  float speed = 1;
  std::string label;
  std::vector<ObjectRef> items;
  ObjectRef target;
  Binding on_done;
  std::vector<int> calls;
  int awake_saw_items = -1;
  void awake() override { awake_saw_items = static_cast<int>(items.size()); }
  void Pick(int i) { calls.push_back(i); }
  void Done() { calls.push_back(-1); }
};

void declare(Engine& e) {
  e.registry()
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
  EXPECT_EQ(main.position(), (Vec3{1, 2, 0}));
  Panel& p = main.need<Panel>();
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.label, "hi");
  ASSERT_EQ(p.items.size(), 2u);
  EXPECT_EQ(p.items[1]->tag(), "Tag1");
  EXPECT_EQ(p.awake_saw_items, 2);  // hooks run after the file is wired
  EXPECT_FALSE(p.target->active_self());
  EXPECT_EQ(p.target->local_scale(), (Vec3{2, 2, 2}));
  p.on_done.invoke(t.engine);
  EXPECT_EQ(p.calls, (std::vector<int>{7}));
  EXPECT_TRUE(t.engine.registry().call(main, "Done", {}));
  EXPECT_EQ(p.calls.back(), -1);
}

TEST(SceneFiles, ReportsEveryFaultWithLineAndColumn) {
  test_support::TestEngine t;
  declare(t.engine);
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
      "bad.yaml:5:9: unknown component 'Wobble'",
      "bad.yaml:6:24: expected an integer, got 'lots'",
      "bad.yaml:6:66: unknown field 'colour' of Panel",
      "bad.yaml:6:38: no object named 'Ghost'",
      "bad.yaml:6:60: no operation 'Fly' on 'Main'",
      "bad.yaml:11:25: object name 'Dup' is ambiguous",
  };
  ASSERT_EQ(got.size(), want_parts.size()) << result.report();
  for (auto& part : want_parts) {
    bool found = false;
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
  EXPECT_EQ(t.scene().object_count(), 0u);
}

TEST(SceneFiles, CopyKeepsFieldsAndWorldPosition) {
  test_support::TestEngine t;
  declare(t.engine);
  ASSERT_TRUE(load_scene_text(t.engine, kGood, "good.yaml").ok());
  GameObject& main = t.scene().find("Main");
  GameObject& box = *t.scene().find_any("Box");
  GameObject& copy = t.scene().copy(main, &box);
  EXPECT_EQ(copy.name(), "Main(Clone)");
  EXPECT_EQ(copy.need<Panel>().count, 3);
  EXPECT_EQ(copy.position(), main.position());
  EXPECT_EQ(copy.parent(), &box);
}

TEST(Scenes, LoadReplacesAtEndOfFrameLastRequestWinsPersistentSurvive) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("scenes-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
  };
  write("a.yaml", "version: 1\nobjects:\n  - name: InA\n  - name: Music\n    persistent: true\n");
  write("b.yaml", "version: 1\nobjects:\n  - name: InB\n");
  write("c.yaml", "version: 1\ninclude: [shared.yaml]\nobjects:\n  - name: InC\n");
  write("shared.yaml", "version: 1\nobjects:\n  - name: Shared\n");
  test_support::TestEngine t;
  t.engine.set_scene_list({{"0.a", dir / "a.yaml"}, {"1.b", dir / "b.yaml"}, {"2.c", dir / "c.yaml"}},
                          [](Engine& e, const SceneEntry& s) { load_scene_file(e, s.file); });
  t.engine.load_scene_now(0);
  EXPECT_EQ(t.engine.current_scene(), 0);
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
  EXPECT_EQ(t.scene().find_all_with_tag("Untagged").size(), 3u);  // InC, Shared, Music: no doubles
  t.engine.load_scene(9);
  EXPECT_TRUE(t.engine.log().mentions("no scene with build index 9 (the scene list has 3; asked in " +
                                      (dir / "c.yaml").string() + ")"));
  fs::remove_all(dir);
}
