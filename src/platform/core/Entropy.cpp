#include "platform/core/Entropy.hpp"

#include <unistd.h>

#include <random>

namespace platform {

namespace {

uint32_t os_random_word() {
  uint32_t word = 0;
  if (getentropy(&word, sizeof word) == 0) return word;
  // getentropy fails only where the system offers none; random_device is the
  // library's own route to the same source.
  std::random_device device;
  return static_cast<uint32_t>(device());
}

}  // namespace

uint32_t os_random_below(uint32_t bound) {
  if (bound <= 1) return 0;
  // Rejecting the top partial range keeps every value equally likely.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  for (;;) {
    const uint32_t word = os_random_word();
    if (word < limit) return word % bound;
  }
}

}  // namespace platform
