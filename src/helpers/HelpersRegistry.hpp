// Declares the behaviours of the shared helpers (feedback, drag) to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_helper_behaviours(platform::Registry& registry);
