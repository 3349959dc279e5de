// Declares the behaviours of the train cab station to the scene-file registry.
#pragma once

namespace platform {
class Registry;
}

void register_train_behaviours(platform::Registry& registry);
