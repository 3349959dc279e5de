// Numbers from the operating system's entropy (getentropy: the kernel's generator on
// Linux, crypto.getRandomValues in the browser), for what a child must not be able to
// predict. The engine's own generator is seeded the same every run, for replays.
#pragma once
#include <cstdint>

namespace platform {

// Uniform in [0, bound); bound must be at least 1.
uint32_t os_random_below(uint32_t bound);

}  // namespace platform
