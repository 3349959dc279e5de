// Cost of the UI and pointer dispatch in a station-sized scene: one frame, one draw
// list, one tap on a scrolled option.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiScrollView.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"

using namespace platform;

namespace {

// 300 world sprites with colliders; a canvas with two panels of 20 options, ten
// texts and three input fields.
void build(Engine& e) {
  Scene& s = e.scene();
  for (int i = 0; i < 300; ++i) {
    GameObject& o = s.create("Thing" + std::to_string(i));
    // Lays the sprites on a grid of 12 columns (x from -6 to 5) and 8 rows (y from -4 to 3). That
    // is 96 cells for 300 objects, so they stack three or four deep: object 100 gets x = 100 % 12
    // - 6 = -2 and y = 8 % 8 - 4 = -4, the same cell as object 4.
    o.set_position({static_cast<float>(i % 12) - 6, static_cast<float>(i / 12 % 8) - 4, 0});
    o.add<Sprite>().image = Picture{"art/bag"};
    o.add<BoxCollider>();
  }
  GameObject& canvas = s.create("Canvas");
  for (int p = 0; p < 2; ++p) {
    GameObject& view = s.create("P", &canvas);
    // The first panel sits at y = -3, the height the hit test and the tap below aim at; move them
    // together.
    view.set_position({0, p == 0 ? -3.0f : 3.0f, 0});
    auto& sv = view.add<UiScrollView>();
    sv.size = {8, 1.5f};
    sv.vertical = false;
    GameObject& row = s.create("Row", &view);
    sv.content = ObjectRef(row);
    for (int i = 0; i < 20; ++i) {
      GameObject& opt = s.create("Opt" + std::to_string(i), &row);
      // Twenty options 1.2 apart reach x = 22.8 in a view 8 wide, so many of them lie outside it.
      opt.set_local_position({static_cast<float>(i) * 1.2f, 0, 0});
      opt.add<UiImage>().picture = Picture{"art/floor_1"};
      opt.add<UiButton>();
    }
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& t = s.create("Text" + std::to_string(i), &canvas);
    t.add<UiText>().text = "Label";
  }
  for (int i = 0; i < 3; ++i) s.create("InputField" + std::to_string(i), &canvas).add<UiInputField>();
}

// The engine is declared before the driver because members are built in that order and the driver
// takes the engine. Services are installed before the scene is built, and two frames run so that
// first-frame work stays out of the timings.
struct World {
  Engine engine;
  HeadlessDriver driver{engine};
  World() {
    engine.log().set_echo(false);
    install_engine_services(engine);
    build(engine);
    driver.frames(2);
  }
};

void BM_FrameWithUi(benchmark::State& state) {
  World w;
  for (auto _ : state) w.driver.frame();
}
BENCHMARK(BM_FrameWithUi)->Unit(benchmark::kMicrosecond);

// Times the list for the world sprites and the UI together, without stepping the engine.
void BM_DrawListWithUi(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    DrawList list = build_draw_list(w.engine);
    benchmark::DoNotOptimize(list.ui.data());
  }
}
BENCHMARK(BM_DrawListWithUi)->Unit(benchmark::kMicrosecond);

// The UI's share of the list alone. A new list in each iteration keeps entries from piling up.
void BM_UiPaintOnly(benchmark::State& state) {
  World w;
  UiSystem& ui = w.engine.system<UiSystem>();
  for (auto _ : state) {
    DrawList list;
    ui.paint(list);
    benchmark::DoNotOptimize(list.ui.data());
  }
}
BENCHMARK(BM_UiPaintOnly)->Unit(benchmark::kMicrosecond);

// The point is the middle of the first panel, where option 0 is created.
void BM_UiHitTest(benchmark::State& state) {
  World w;
  UiSystem& ui = w.engine.system<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.target_at({0, -3}));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

// Press and release each get a frame of their own, so one iteration costs two whole frames;
// compare it with twice BM_FrameWithUi.
void BM_TapOnScrolledOption(benchmark::State& state) {
  World w;
  InputSystem& input = w.engine.system<InputSystem>();
  for (auto _ : state) {
    input.pointer_down(0, {0, -3});
    w.driver.frame();
    input.pointer_up(0, {0, -3});
    w.driver.frame();
  }
}
BENCHMARK(BM_TapOnScrolledOption)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
