// Opens an address in a new browser tab, with no way back to the game's page.
#pragma once
#include "platform/net/UrlLauncher.hpp"

namespace platform {

class WebUrlLauncher : public UrlLauncher {
 public:
  bool launch(const std::string& url) override;
};

}  // namespace platform
