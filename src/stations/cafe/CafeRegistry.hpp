// Declares the behaviours of the cafe station to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_cafe_behaviours(platform::Registry& registry);
