/*
 * Moves on to the scene whose index follows the current one.
 */
#include "shell/flow/Loading.hpp"

#include "platform/engine/Engine.hpp"

void Loading::Done() { engine().load_scene(engine().current_scene() + 1); }
