// Loading a generated scene file of 2,000 objects: read, parse, build, wire references
// and deliver awake/on_enable. Budget: under 50 ms. Also the game's own scenes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "game/GameRegistry.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/scene/Registry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/io/FileRead.hpp"
#include "platform/yaml/YamlDoc.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kGroups = 200;
constexpr int kPerGroup = 9;  // plus the group itself: 2,000 objects

struct Station : Behaviour {
  int count = 0;
  float speed = 1;
  std::string label;
  ObjectRef target;
  std::vector<ObjectRef> items;
  Binding on_done;
  int woken = 0;
  void awake() override { ++woken; }
  void Pick(int) {}
};

void declare(Engine& e) {
  platform::Registry(e.types())
      .behaviour<Station>("Station")
      .field("count", &Station::count)
      .field("speed", &Station::speed)
      .field("label", &Station::label)
      .field("target", &Station::target)
      .field("items", &Station::items)
      .field("on_done", &Station::on_done)
      .op("Pick", &Station::Pick);
}

// Numbers as a person writes them ("0.5", not "0.500000"): the file stays under the
// loader's size cap per file.
std::string num(double v) {
  char out[32];
  std::snprintf(out, sizeof out, "%g", v);
  return out;
}

// Groups of a parent with a behaviour (references into its own children and to the
// next group) and children with sprites, colliders and tap buttons.
std::string scene_text(bool with_colliders) {
  std::string y = "version: 1\nobjects:\n";
  for (int g = 0; g < kGroups; ++g) {
    const std::string group = "Group" + std::to_string(g);
    const std::string next = "Group" + std::to_string((g + 1) % kGroups);
    y += "  - name: " + group + "\n";
    y += "    tag: Stamp" + std::to_string(g % 4 + 1) + "\n";
    y += "    position: [" + num(g % 20 * 0.5 - 5) + ", " + num(g / 20 * 0.7 - 3.5) + "]\n";
    y += "    components:\n";
    y += "      - Sprite: {image: art/panel, size: [2, 1.5], order: 2, color: \"#ffcc88\"}\n";
    y += "      - Station: {count: " + std::to_string(g) + ", speed: 1.5, label: \"group " + std::to_string(g) +
         "\", target: " + next + ", items: [";
    for (int c = 0; c < kPerGroup; ++c) y += (c ? ", " : "") + group + "_" + std::to_string(c);
    y += "], on_done: {target: " + group + ", op: Pick, arg: " + std::to_string(g) + "}}\n";
    y += "    children:\n";
    for (int c = 0; c < kPerGroup; ++c) {
      // One flow line a child: the same content in fewer bytes.
      y += "      - {name: " + group + "_" + std::to_string(c) + ", position: [" + num(c * 0.2) + ", 0.1], scale: 0.8";
      if (c % 3 == 0) y += ", active: false";
      y += ", components: [Sprite: {image: emoji/1f3ab, size: [0.5, 0.5], order: " + std::to_string(3 + c) + "}";
      if (with_colliders) y += ", BoxCollider: {}";
      y += ", TapButton: {on_tap: {target: " + group + ", op: Pick, arg: " + std::to_string(c) + "}}]}\n";
    }
  }
  return y;
}

void BM_LoadSceneFile(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / ("bench-scene-" + std::to_string(::getpid()) + ".yaml");
  Engine engine;
  engine.log().set_echo(false);
  install_engine_services(engine);
  declare(engine);
  // Colliders once the physics module declares them.
  const std::string text = scene_text(engine.types().find("BoxCollider") != nullptr);
  std::ofstream(file, std::ios::binary) << text;
  size_t objects = 0;
  for (auto _ : state) {
    SceneLoadResult result = load_scene_file(engine, file);
    if (!result.ok()) {
      state.SkipWithError(result.report().c_str());
      break;
    }
    state.PauseTiming();
    objects = engine.scene().object_count();
    engine.scene().clear_non_persistent();
    state.ResumeTiming();
  }
  if (!std::getenv("BENCH_KEEP_SCENE")) fs::remove(file);
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["file_kB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_LoadSceneFile)->Unit(benchmark::kMillisecond);

// Reading and parsing the same file alone: what the loader cannot go below.
void BM_ParseOnly(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / ("bench-scene-parse-" + std::to_string(::getpid()) + ".yaml");
  std::ofstream(file, std::ios::binary) << scene_text(true);
  for (auto _ : state) {
    io::ReadResult r = io::read_file(file, LoadLimits().file_bytes);
    YamlDoc doc;
    if (!doc.parse(r.data)) {
      state.SkipWithError(doc.error().message.c_str());
      break;
    }
    benchmark::DoNotOptimize(doc.root());
  }
  fs::remove(file);
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// The game's own scenes, each loaded the way a scene change loads it (its includes
// and picture checks too); one iteration loads them all in build order.
void BM_LoadGameScenes(benchmark::State& state) {
  const fs::path assets = METRO_ASSET_DIR;
  Log log;
  log.set_echo(false);
  const std::vector<SceneEntry> scenes = read_scene_list(assets / "scenes" / "build.yaml", log);
  Engine engine;
  engine.log().set_echo(false);
  install_engine_services(engine);
  register_game_behaviours(engine.types());
  for (auto _ : state) {
    for (const SceneEntry& scene : scenes) {
      SceneLoadResult result = load_scene_file(engine, scene.file, assets);
      if (!result.ok()) {
        state.SkipWithError(result.report().c_str());
        return;
      }
      state.PauseTiming();
      engine.scene().clear_all();
      state.ResumeTiming();
    }
  }
  state.counters["scenes"] = static_cast<double>(scenes.size());
}
BENCHMARK(BM_LoadGameScenes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
