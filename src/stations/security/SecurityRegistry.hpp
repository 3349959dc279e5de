// Declares the behaviours of the security check station to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_security_behaviours(platform::Registry& registry);
