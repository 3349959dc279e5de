// The URL opener service: opens only http, https and store addresses ("market://",
// "itms-apps://"); anything else is refused with a log line. Only the gate opens
// (LinkGate): nothing else can call open().
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/net/UrlLauncher.hpp"

namespace platform {

class Engine;

class UrlOpener : public System {
 public:
  // Null launcher: the recording one (headless).
  UrlOpener(Engine& engine, std::unique_ptr<UrlLauncher> launcher);

  // http(s)://host..., market://..., itms-apps://... (scheme in any case), nothing
  // after the scheme but the address itself, no control characters.
  // Anything else in it (';', '|', '$(...)') is passed on verbatim as one argument.
  static bool allowed(std::string_view url);

  // Every address handed to the launcher, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  UrlLauncher& launcher() { return *launcher_; }

 private:
  friend class LinkGate;
  // True when the address was allowed and the system took it.
  bool open(const std::string& url);

  Engine& engine_;
  std::unique_ptr<UrlLauncher> launcher_;
  std::vector<std::string> opened_;
};

}  // namespace platform
