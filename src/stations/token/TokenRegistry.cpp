#include "stations/token/TokenRegistry.hpp"

#include "platform/scene/Registry.hpp"

void register_token_behaviours(platform::Registry& /*registry*/) {}
