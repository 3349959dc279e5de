#include "stations/security/SecurityRegistry.hpp"

#include "platform/scene/Registry.hpp"

void register_security_behaviours(platform::Registry& /*registry*/) {}
