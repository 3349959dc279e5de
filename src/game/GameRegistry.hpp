// Declares every behaviour of the game to the engine's type table.
#pragma once

namespace platform {
class TypeTable;
}

void register_game_behaviours(platform::TypeTable& types);
