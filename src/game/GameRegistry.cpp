#include "game/GameRegistry.hpp"

#include "platform/scene/Registry.hpp"

void register_game_behaviours(platform::Registry& /*registry*/) {}
