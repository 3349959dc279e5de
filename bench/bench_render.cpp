// Software rendering cost at the screenshot size (1200 x 800): a busy 300-sprite
// scene per frame (the budget is 4 ms), the same with a quarter of them turning, each
// on the backend's threads and on one, and the cold cost of rasterising a full-screen
// SVG background once.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/sdl/OffscreenTarget.hpp"

using namespace platform;

namespace {

constexpr int kSprites = 300;

struct BusyScene {
  Engine engine;
  OffscreenTarget target{1200, 800, engine.log()};

  explicit BusyScene(int turning_every) {
    engine.log().set_echo(false);
    install_engine_services(engine);
    engine.scene().create("Main Camera").add<Camera>();
    add("Background", "art/loading_bg", {0, 0}, {12, 8}, 0, -10);
    // Pictures with their width over height, drawn at that aspect as the art catalog sizes them.
    const std::pair<const char*, float> pictures[] = {{"art/dot", 1},
                                                      {"art/spark", 1},
                                                      {"art/bag_0", 1.4f},
                                                      {"art/token_1", 1},
                                                      {"emoji/1f36a", 1},
                                                      {"emoji/2b50", 1},
                                                      {"art/passenger_1", 140.0f / 260},
                                                      {"art/lock", 1}};
    for (int i = 0; i < kSprites; ++i) {
      float x = -5.5f + static_cast<float>(i % 20) * 0.58f, y = -3.5f + static_cast<float>(i / 20) * 0.5f;
      float size = 0.4f + static_cast<float>(i % 7) * 0.15f;
      float turn = turning_every > 0 && i % turning_every == 0 ? static_cast<float>(i * 7 % 360) : 0.0f;
      auto [picture, aspect] = pictures[i % 8];
      Vec2 box = aspect >= 1 ? Vec2{size, size / aspect} : Vec2{size * aspect, size};
      Sprite& s = add("S" + std::to_string(i), picture, {x, y}, box, turn, i % 5);
      s.color.a = i % 3 == 0 ? 0.7f : 1.0f;
    }
    for (int i = 0; i < 3; ++i) target.draw(build_draw_list(engine));  // rasterise every size once
  }

  Sprite& add(const std::string& name, const char* picture, Vec2 at, Vec2 size, float rotation, int order) {
    GameObject& o = engine.scene().create(name);
    o.set_position({at.x, at.y, 0});
    o.set_rotation(rotation);
    Sprite& s = o.add<Sprite>();
    s.image = Picture{picture};
    s.size = size;
    s.order = order;
    return s;
  }
};

void BM_Render300Sprites(benchmark::State& state) {
  BusyScene scene(static_cast<int>(state.range(0)));
  if (state.range(1) > 0) scene.target.backend().set_threads(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    scene.target.draw(build_draw_list(scene.engine));
    benchmark::ClobberMemory();
  }
  state.counters["items"] = static_cast<double>(scene.target.backend().last_items());
  state.counters["textures"] = static_cast<double>(scene.target.backend().textures().size());
}
// Arguments: every Nth sprite turns (0: none); threads drawing bands (0: as many as
// the backend takes on this machine).
BENCHMARK(BM_Render300Sprites)->Args({0, 0})->Args({4, 0})->Args({0, 1})->Args({4, 1})->Unit(benchmark::kMillisecond);

void BM_RasteriseBackgroundCold(benchmark::State& state) {
  Engine engine;
  engine.log().set_echo(false);
  OffscreenTarget target(1200, 800, engine.log());
  for (auto _ : state) {
    target.backend().textures().clear();
    benchmark::DoNotOptimize(target.backend().textures().get("art/loading_bg", 1200, 800).texture);
  }
}
BENCHMARK(BM_RasteriseBackgroundCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
