// Puts the hint service into an engine and declares its scene components; called once
// per engine by the application, after the UI and audio.
#pragma once

namespace platform {

class Engine;

void install_hint(Engine& engine);

}  // namespace platform
