// Declares every behaviour of the game to the engine's type table.
#pragma once

namespace platform {
class Engine;
class TypeTable;
}  // namespace platform

void register_game_behaviours(platform::TypeTable& types);
// The behaviours, and the game's services (its parental gate).
void install_game(platform::Engine& engine);
