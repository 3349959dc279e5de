// Declares the behaviours of the ticket office station to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_ticket_behaviours(platform::Registry& registry);
