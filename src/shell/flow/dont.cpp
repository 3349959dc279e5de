/*
 * Marks its own object persistent at start, so scene loads keep it.
 */
#include "shell/flow/dont.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

void dont::start() { scene().make_persistent(object()); }
