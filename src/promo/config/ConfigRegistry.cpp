/*
 * Registers the two behaviours that fetch remote configuration; only Rating takes its address from
 * a scene field.
 */
#include "promo/config/ConfigRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "promo/config/GetSplashLink.hpp"
#include "promo/config/Rating.hpp"

void register_config_behaviours(platform::Registry& registry) {
  registry.behaviour<GetSplashLink>("GetSplashLink");
  registry.behaviour<Rating>("Rating").field("serverUrl", &Rating::serverUrl);
}
