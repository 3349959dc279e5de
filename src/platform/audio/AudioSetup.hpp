// Puts this module's services into an engine and declares its components to the
// scene-file registry; called once per engine by the application.
#pragma once
#include <memory>
#include "platform/audio/AudioBackend.hpp"

namespace platform {

class Engine;

void install_audio(Engine& engine, std::unique_ptr<AudioBackend> backend);

}  // namespace platform
