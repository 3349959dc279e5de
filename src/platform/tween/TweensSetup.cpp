// Installs this module's service and declares its components to the registry.
#include "platform/app/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace platform {

void install_tweens(Engine& engine) { engine.install<TweenSystem>(engine); }

}  // namespace platform
