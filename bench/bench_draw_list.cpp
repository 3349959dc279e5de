// Cost of building a frame's draw list with its storage kept between frames, as the
// window does: a pile of N root objects with one sprite each, and a station-like
// scene (nested sprites over several orders, an emitter in flight, a glint, UI); and
// of finding where a frame of the pile, every sprite moved, differs from the last.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/app/EngineSetup.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Damage.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"

using namespace platform;

namespace {

struct Setup {
  Engine engine;
  DrawList list, shown;
  DrawListScratch scratch;

  Setup() {
    engine.log().set_echo(false);
    install_engine_services(engine);
    engine.scene().create("Main Camera").add<Camera>();
  }

  void frames(benchmark::State& state) {
    for (auto _ : state) {
      build_draw_list(engine, list, scratch);
      std::swap(list, shown);  // as the window keeps the shown frame
      benchmark::DoNotOptimize(shown.world.data());
    }
  }
};

std::vector<GameObject*> pile(Engine& engine, int n) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < n; ++i) {
    GameObject& o = engine.scene().create("B" + std::to_string(i));
    // Spread over the 12 x 8 frame without a pattern the eye would see.
    o.set_position({static_cast<float>(i * 7919 % 1200) / 100 - 6, static_cast<float>(i * 104729 % 800) / 100 - 4, 0});
    Sprite& s = o.add<Sprite>();
    s.image = Picture{"mem/bunny#1"};
    s.size = {0.64f, 0.64f};
    objects.push_back(&o);
  }
  return objects;
}

void BM_SpritePile(benchmark::State& state) {
  Setup s;
  pile(s.engine, static_cast<int>(state.range(0)));
  s.frames(state);
}
BENCHMARK(BM_SpritePile)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ChangedAreas(benchmark::State& state) {
  Setup s;
  std::vector<GameObject*> objects = pile(s.engine, static_cast<int>(state.range(0)));
  DrawList before = build_draw_list(s.engine);
  for (GameObject* o : objects) o->set_position(o->position() + Vec3{0.04f, 0.03f, 0});
  DrawList after = build_draw_list(s.engine);
  for (auto _ : state) benchmark::DoNotOptimize(changed_areas(before, after, 1200, 800));
}
BENCHMARK(BM_ChangedAreas)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StationScene(benchmark::State& state) {
  Setup s;
  Scene& scene = s.engine.scene();
  GameObject& world = scene.create("World");
  for (int g = 0; g < 10; ++g) {
    GameObject& group = scene.create("Group" + std::to_string(g), &world);
    for (int i = 0; i < 20; ++i) {
      GameObject& o = scene.create("Item" + std::to_string(i), &group);
      o.set_local_position({static_cast<float>(i % 10) - 5, static_cast<float>(g) - 4, 0});
      Sprite& sprite = o.add<Sprite>();
      sprite.image = Picture{"art/stations/cafe/cup_" + std::to_string(i % 4)};
      sprite.order = (g + i) % 4;
    }
  }
  scene.find("Item3").add<ShinyEffect>();
  ParticleEmitter& sparks = scene.create("Sparks", &world).add<ParticleEmitter>();
  sparks.loop = true;
  sparks.play();
  GameObject& canvas = scene.create("Canvas");
  for (int i = 0; i < 20; ++i) {
    GameObject& o = scene.create("Label" + std::to_string(i), &canvas);
    o.add<UiImage>().picture = Picture{"art/ui/panel"};
    o.add<UiText>().text = "Option " + std::to_string(i);
  }
  s.frames(state);
}
BENCHMARK(BM_StationScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
