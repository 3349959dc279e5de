#include "shell/ShellRegistry.hpp"

#include "platform/scene/Registry.hpp"

void register_shell_behaviours(platform::Registry& /*registry*/) {}
