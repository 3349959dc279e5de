// Audio bookkeeping per frame: the headless mixer with 64 looping voices in a scene of
// 500 objects (against the same scene silent), and a parental gate shown and passed (its objects built and removed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/scene/Registry.hpp"
#include "shell/gate/GateControls.hpp"
#include "shell/gate/ParentalGate.hpp"

using namespace platform;

namespace {

const std::filesystem::path kAudio = std::filesystem::path(METRO_ASSET_DIR) / "audio";

std::unique_ptr<Engine> sounding_engine(int objects, int voices) {
  auto engine = std::make_unique<Engine>();
  engine->log().set_echo(false);
  ServiceOptions options;
  options.audio = std::make_unique<HeadlessMixer>(kAudio);
  install_engine_services(*engine, std::move(options));
  for (int i = 0; i < objects; ++i) {
    GameObject& o = engine->scene().create("O" + std::to_string(i));
    if (i < voices) {
      Sound& s = o.add<Sound>();
      s.clip = "music_loop";
      s.loop = true;
      s.play();
    }
  }
  return engine;
}

// Arg: looping voices (0 is the same scene in silence, for comparison).
void BM_FrameWithSounds(benchmark::State& state) {
  auto engine = sounding_engine(500, static_cast<int>(state.range(0)));
  for (auto _ : state) engine->step(Clock::kFixedStep);
}
BENCHMARK(BM_FrameWithSounds)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_GateShowAndPass(benchmark::State& state) {
  auto engine = sounding_engine(500, 0);
  Registry r(engine->types());
  register_gate_controls(r);
  install_parental_gate(*engine);
  ParentalGate& gate = *parental_gate(*engine);
  int passed = 0;
  for (auto _ : state) {
    gate.ask([&] { ++passed; });
    for (int digit : gate.code().code()) gate.press(digit);
    engine->step(Clock::kFixedStep);
  }
  benchmark::DoNotOptimize(passed);
}
BENCHMARK(BM_GateShowAndPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
