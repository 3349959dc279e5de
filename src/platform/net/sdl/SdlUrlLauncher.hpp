// The window build's launcher: SDL hands the address to the system's browser or store.
#pragma once
#include "platform/net/UrlLauncher.hpp"

namespace platform {

class SdlUrlLauncher : public UrlLauncher {
 public:
  bool launch(const std::string& url) override;
};

}  // namespace platform
