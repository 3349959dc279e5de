// Declares the promotion panels' behaviours to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_panel_behaviours(platform::Registry& registry);
