/*
 * Compares world x positions each frame to switch the mask; equal values keep it on.
 */
#include "shell/small/Test.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteMask.hpp"

void Test::update() {
  platform::SpriteMask& mask = object().need<platform::SpriteMask>();
  mask.set_enabled(target.get().position().x <= object().position().x);
}
