// How often a child's random tapping passes the parental gate: 100,000 sequences of
// 30 s at 5 taps a second, in two models. "keys": every tap lands on a key of the pad
// and the gate is asked again the moment it may be (the worst case). "anywhere": taps
// fall anywhere in the 3:2 frame, with the chances of the areas that the gate's screen
// file gives its keys and card, and the menu's cog as the way back in.
// Run: build/bench_gate [sequences]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "../tests/support/GateTaps.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Registry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/ui/UiImage.hpp"
#include "shell/gate/GateControls.hpp"
#include "shell/gate/ParentalGate.hpp"

namespace {

constexpr double kFrameArea = 12.0 * 8.0;
constexpr double kCogArea = 1.2 * 1.2;  // the menu's "GrownUps"

double area_of(const platform::GameObject& o) {
  const auto* image = o.get<platform::UiImage>();
  return image ? static_cast<double>(image->size.x) * image->size.y : 0;
}

// The chances of a tap anywhere in the frame, from the gate's own screen file.
test_support::Taps anywhere() {
  platform::Engine engine;
  engine.log().set_echo(false);
  platform::install_engine_services(engine);
  platform::Registry registry(engine.types());
  register_gate_controls(registry);
  auto loaded =
      platform::load_scene_file(engine, std::filesystem::path(METRO_ASSET_DIR) / "scenes" / ParentalGate::kScreen);
  double keys = 0, card = 0;
  for (platform::GameObject* root : loaded.roots)
    for (platform::GameObject* o : root->children()) {
      if (o->get<GateKey>()) keys += area_of(*o);
      if (o->name() == "GatePanel") card = area_of(*o);
    }
  test_support::Taps taps;
  taps.on_key = keys / kFrameArea;
  taps.on_card = (card - keys) / kFrameArea;
  taps.on_door = kCogArea / kFrameArea;
  return taps;
}

void measure(const char* model, const test_support::Taps& taps, long sequences) {
  std::mt19937_64 random(20270101);
  long passed = 0;
  for (long i = 0; i < sequences; ++i) passed += test_support::taps_pass_gate(taps, random);
  std::printf("%-9s taps %.0f/s for %.0f s (key %.3f, card %.3f, door %.3f): %ld of %ld sequences passed (%.2g)\n",
              model, taps.per_second, taps.seconds, taps.on_key, taps.on_card, taps.on_door, passed, sequences,
              static_cast<double>(passed) / static_cast<double>(sequences));
}

}  // namespace

int main(int argc, char** argv) {
  const long sequences = argc > 1 ? std::atol(argv[1]) : 100000;
  measure("keys", test_support::Taps{}, sequences);
  measure("anywhere", anywhere(), sequences);
  return 0;
}
