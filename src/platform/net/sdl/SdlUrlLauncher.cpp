#include "platform/net/sdl/SdlUrlLauncher.hpp"

#include <SDL.h>

namespace platform {

// SDL_OpenURL passes the address as a single argument to the system's opener (no
// shell); UrlOpener has already refused every scheme but web and store ones.
bool SdlUrlLauncher::launch(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace platform
