// A child's random taps on the parental gate, for the measurement in bench/bench_gate
// and its cheap check in the tests. Each tap lands, by the chances of `Taps`, on a key
// of the pad (any of the ten alike), on the card (nothing happens), outside the card
// (closes the gate, no wait), or, while the gate is closed, on the control that asks
// for it. Asked during a wrong answer's wait, the card comes up shut, takes no key, and
// asks by itself when the wait is over. Time runs on by 1/rate per tap.
#pragma once
#include <cstdint>
#include <random>

#include "shell/gate/GateCode.hpp"

namespace test_support {

struct Taps {
  double per_second = 5;  // a child mashing
  double seconds = 30;
  // Chances that a tap while the gate shows lands on a key / the card around them; the
  // rest lands outside the card.
  double on_key = 1;
  double on_card = 0;
  // Chance that a tap while the gate is closed asks for it again.
  double on_door = 1;
};

// One sequence; true when it passed the gate.
inline bool taps_pass_gate(const Taps& taps, std::mt19937_64& random) {
  GateCode code([&random](uint32_t bound) { return static_cast<uint32_t>(random() % bound); });
  std::uniform_real_distribution<double> where(0, 1);
  const int count = static_cast<int>(taps.per_second * taps.seconds);
  bool shut_card = false;
  for (int i = 0; i < count; ++i) {
    const double now = i / taps.per_second;
    const double at = where(random);
    if (shut_card && code.begin(now)) shut_card = false;
    if (shut_card) {
      if (at >= taps.on_key + taps.on_card) shut_card = false;
      continue;
    }
    if (!code.trying()) {
      if (at < taps.on_door) shut_card = !code.begin(now);
      continue;
    }
    if (at < taps.on_key) {
      if (code.press(static_cast<int>(random() % 10), now) == GateCode::Press::Passed) return true;
    } else if (at >= taps.on_key + taps.on_card) {
      code.abandon();
    }
  }
  return false;
}

}  // namespace test_support
