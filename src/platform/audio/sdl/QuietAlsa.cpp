#include "platform/audio/sdl/QuietAlsa.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace platform {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

// The library's error handler: file, line, function, error number, printf format.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void drop_message(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_alsa_messages() {
  // Loaded here and never unloaded, so SDL's own load later finds this same copy with
  // the handler set. Without the library there is nothing to quiet.
  void* library = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"))) set(drop_message);
}

#else

void quiet_alsa_messages() {}

#endif

}  // namespace platform
