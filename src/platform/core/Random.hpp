// Random numbers for the game, seeded per engine so headless runs repeat exactly.
#pragma once
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }
  // Uniform in [min, max_exclusive); min when the range is empty.
  int range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, max_exclusive - 1)(gen_);
  }
  // Uniform in [min, max].
  float range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
  }

 private:
  std::mt19937 gen_;
};

}  // namespace platform
