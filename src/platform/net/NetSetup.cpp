// Installs this module's services and declares its components to the registry.
#include "platform/engine/Engine.hpp"
#include "platform/net/NetSetup.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

// A null http selects the default backend, so a caller that wants no network passes a
// NoNetworkBackend. No LinkGate is installed here; as long as the engine has none,
// OutsideLink::Open returns without doing anything.
void install_net(Engine& engine, std::unique_ptr<UrlLauncher> launcher, std::unique_ptr<HttpBackend> http) {
  engine.install<UrlOpener>(engine, std::move(launcher));
  engine.install<Http>(engine, http ? std::move(http) : make_default_http_backend());
  Registry r(engine.types());
  r.component<OutsideLink>("OutsideLink")
      .field("setting", &OutsideLink::setting)
      .field("url", &OutsideLink::url)
      .op("Open", &OutsideLink::Open);
}

}  // namespace platform
