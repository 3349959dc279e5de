/*
 * Makes Drag, with its StampDone operation, known to the registry by name.
 */
#include "helpers/HelpersRegistry.hpp"

#include "helpers/Drag.hpp"
#include "platform/scene/Registry.hpp"

void register_helper_behaviours(platform::Registry& registry) {
  registry.behaviour<Drag>("Drag").op("StampDone", &Drag::StampDone);
}
