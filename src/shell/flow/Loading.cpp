#include "shell/flow/Loading.hpp"

#include "platform/app/Engine.hpp"

void Loading::Done() { engine().load_scene(engine().current_scene() + 1); }
