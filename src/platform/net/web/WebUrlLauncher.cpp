#include "platform/net/web/WebUrlLauncher.hpp"

#include <emscripten.h>

// noopener: the new tab gets no handle on the game's page (and window.open then
// returns nothing to check). UrlOpener has already refused every scheme but web and
// store ones.
// JavaScript inside: left as written.
// clang-format off
EM_JS(void, metro_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
// clang-format on

namespace platform {

bool WebUrlLauncher::launch(const std::string& url) {
  metro_open_tab(url.c_str());
  return true;
}

}  // namespace platform
