// Declares the behaviours of the token counter station to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_token_behaviours(platform::Registry& registry);
