// Installs this module's service and declares its components to the registry.
#include "platform/input/InputSetup.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

void install_input(Engine& engine) {
  engine.install<InputSystem>(engine);
  // "enabled" is read for every component by the scene loader.
  platform::Registry(engine.types())
      .component<TapButton>("TapButton")
      .field("on_tap", &TapButton::on_tap)
      .field("pull", &TapButton::pull);
}

}  // namespace platform
