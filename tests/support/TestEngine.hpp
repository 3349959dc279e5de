// A headless engine with every service, for tests: fixed step, quiet log, and a
// behaviour that records its hooks.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/Registry.hpp"
#include "platform/scene/SceneFile.hpp"

namespace test_support {

struct TestEngine {
  platform::Engine engine;
  platform::HeadlessDriver driver{engine};
  TestEngine() {
    engine.log().set_echo(false);
    platform::install_engine_services(engine);
  }
  platform::Scene& scene() { return engine.scene(); }
  void frames(int n) { driver.frames(n); }
};

}  // namespace test_support
