#include "stations/cafe/CafeRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "stations/cafe/CafeScript.hpp"
#include "stations/cafe/DeductChrac.hpp"
#include "stations/cafe/Drag3.hpp"
#include "stations/cafe/Timer.hpp"
#include "stations/cafe/UniqueNumber.hpp"
#include "stations/cafe/Unique3.hpp"
#include "stations/cafe/collisionCafe.hpp"
#include "stations/cafe/unique2.hpp"
#include "stations/cafe/unique4.hpp"

void register_cafe_behaviours(platform::Registry& registry) {
  CafeScript::declare(registry);
  registry.behaviour<UniqueNumber>("UniqueNumber");
  registry.behaviour<unique2>("unique2");
  registry.behaviour<Unique3>("Unique3");
  registry.behaviour<unique4>("unique4");
  Drag3::declare(registry);
  collisionCafe::declare(registry);
  DeductChrac::declare(registry);
  Timer::declare(registry);
}
