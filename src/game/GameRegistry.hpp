// Declares every behaviour of the game to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_game_behaviours(platform::Registry& registry);
