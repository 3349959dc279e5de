// Puts the ad service into an engine and declares its components to the scene-file
// registry; called once per engine by the application.
#pragma once

namespace platform {

class Engine;

void install_ads(Engine& engine);

}  // namespace platform
