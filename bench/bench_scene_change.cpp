// Scene changes in a window, request to first frame: the game's scenes loaded in the
// order a child visits them (the map between stations), each timed from the load
// request through one engine step to the present of its first frame (rasterising its
// pictures included). Also the cold start to the first frame.
//
//   bench_scene_change [rounds=3]
//
// stdout: one line per change "change to=<name> ms=<x>", then
// "scene_change median_ms=<x> max_ms=<y> cold_start_ms=<z>".
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/core/HeapPolicy.hpp"
#include "platform/engine/Engine.hpp"

namespace {

double ms_between(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  platform::set_heap_policy();  // as the game does
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("rounds=", 0) == 0) rounds = std::max(1, std::atoi(a.c_str() + 7));
    else {
      std::fprintf(stderr, "error: unknown argument '%s'\n", a.c_str());
      return 2;
    }
  }
  auto started = std::chrono::steady_clock::now();
  platform::AppOptions options;
  options.first_scene = 1;
  char prefs[] = "/tmp/scene_change.XXXXXX";
  if (!mkdtemp(prefs)) return 2;
  // Declared before the application, so it goes after it (its log is in there).
  struct RemovedAtEnd {
    std::filesystem::path dir;
    ~RemovedAtEnd() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  } store_folder{prefs};
  options.prefs_dir = prefs;
  options.install_game = install_game;
  platform::Application app(std::move(options));
  platform::Engine& engine = app.engine();
  engine.log().set_echo(false);
  platform::SdlApp window(app);
  if (!window.ok()) {
    std::fprintf(stderr, "error: no window (run under a display, e.g. xvfb-run)\n");
    return 2;
  }
  window.show_frame();
  double cold = ms_between(started, std::chrono::steady_clock::now());

  const int stations_from = 3, scenes = static_cast<int>(engine.scene_list().size());
  std::vector<int> visits;
  for (int s = stations_from; s < scenes; ++s) visits.insert(visits.end(), {2, s});
  visits.push_back(1);
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round)
    for (int index : visits) {
      auto t0 = std::chrono::steady_clock::now();
      engine.load_scene(index);
      app.step(1.0 / 60);
      uint64_t before = window.frames_presented();
      window.show_frame();
      double ms = ms_between(t0, std::chrono::steady_clock::now());
      if (window.frames_presented() == before || engine.current_scene() != index) {
        std::fprintf(stderr, "error: scene %d did not show\n", index);
        return 1;
      }
      times.push_back(ms);
      std::printf("change to=%s ms=%.1f\n", engine.current_scene_name().c_str(), ms);
      // A few frames in the scene, as a player would stay.
      for (int f = 0; f < 10; ++f) {
        app.step(1.0 / 60);
        window.show_frame();
      }
    }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("scene_change median_ms=%.1f max_ms=%.1f cold_start_ms=%.1f\n", sorted[sorted.size() / 2], sorted.back(),
              cold);
  platform::SdlApp::quit_sdl();
  return 0;
}
