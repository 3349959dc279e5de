// Installs this module's service and declares its components to the registry.
#include "platform/app/EngineSetup.hpp"

namespace platform {

void install_ui(Engine& /*engine*/) {}

}  // namespace platform
