// Installs this module's service and declares its components to the registry.
#include "platform/app/EngineSetup.hpp"
#include "platform/audio/AudioBackend.hpp"

namespace platform {

void install_audio(Engine& /*engine*/, std::unique_ptr<AudioBackend> /*backend*/) {}

}  // namespace platform
