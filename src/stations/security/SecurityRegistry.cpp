#include "stations/security/SecurityRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "stations/security/CollisionBasket.hpp"
#include "stations/security/SecurityCheck.hpp"
#include "stations/security/ToppingScript.hpp"
#include "stations/security/TrainStop.hpp"

void register_security_behaviours(platform::Registry& registry) {
  SecurityCheck::declare(registry);
  TrainStop::declare(registry);
  ToppingScript::declare(registry);
  CollisionBasket::declare(registry);
}
