// Declares the remote configuration's behaviours to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_config_behaviours(platform::Registry& registry);
