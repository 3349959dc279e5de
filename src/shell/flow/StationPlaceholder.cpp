#include "shell/flow/StationPlaceholder.hpp"

#include "platform/app/Engine.hpp"
#include "platform/input/InputSystem.hpp"

void StationPlaceholder::update() {
  if (engine().system<platform::InputSystem>().back_key_held()) engine().load_scene(back_scene);
}

void StationPlaceholder::Back() { engine().load_scene(2); }
