/*
 * Offers two exits: the held back key loads back_scene by index, and Back loads the map by name.
 */
#include "shell/flow/StationPlaceholder.hpp"

#include "shell/flow/Stations.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/input/Input.hpp"

void StationPlaceholder::update() {
  if (platform::input::back_key_held(engine())) engine().load_scene(back_scene);
}

void StationPlaceholder::Back() { engine().load_scene(scenes::kMap); }
