// Declares the behaviours of the shell (loading, menu, map) to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_shell_behaviours(platform::Registry& registry);
