/*
 * Declares the one call that makes the ad behaviours known to scene files.
 */
#pragma once

namespace platform {
class Registry;
}

void register_promo_behaviours(platform::Registry& registry);
