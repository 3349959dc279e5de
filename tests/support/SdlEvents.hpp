// SDL events as a front end receives them, for tests that drive SdlInput directly.
#pragma once
#include <SDL.h>

namespace test_support {

// A finger event at normalised window coordinates (0..1).
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace test_support
