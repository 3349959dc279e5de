// Puts this module's services into an engine and declares its components to the
// scene-file registry; called once per engine by the application.
#pragma once
#include <memory>
#include "platform/net/Http.hpp"
#include "platform/net/UrlLauncher.hpp"

namespace platform {

class Engine;

void install_net(Engine& engine, std::unique_ptr<UrlLauncher> launcher, std::unique_ptr<HttpBackend> http = nullptr);

}  // namespace platform
