/*
 * Turns linear progress into eased progress through a table of plain functions indexed by the
 * enum. eased() answers the two ends itself, so rounding in a curve can't keep a tween from
 * landing on its end value. The same table supplies the names for parsing and for error messages,
 * and a compile-time check ties its order to the enum.
 */
#include "platform/tween/Ease.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform::tween {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // about 10% overshoot
// Each half of the in-out curve is scaled to half height, which would halve the overshoot too. The
// larger constant brings it back to about 10%.
constexpr float kBackInOut = kBack * 1.525f;

float in_quad(float t) { return t * t; }
float out_quad(float t) { return 1 - (1 - t) * (1 - t); }
// The in-out curves squeeze the in curve into the first half and its mirror into the second,
// meeting at 0.5. Here 0.25 gives 0.125 and 0.75 gives 0.875.
float in_out_quad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }
float in_cubic(float t) { return t * t * t; }
float out_cubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
float in_out_cubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }
float in_sine(float t) { return 1 - std::cos(t * kPi / 2); }
float out_sine(float t) { return std::sin(t * kPi / 2); }
float in_out_sine(float t) { return -(std::cos(kPi * t) - 1) / 2; }
// The power never reaches zero: at t = 0 it would still be 2^-10, about 0.001, hence the explicit
// end. out_expo has the same gap at 1.
float in_expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float out_expo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float in_out_expo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}
float in_back(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float out_back(float t) {
  float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float in_out_back(float t) {
  const float c = kBackInOut;
  return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                  : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}
// Four parabolas that meet at 1, where the bounces hit. Since n is d squared, the first reaches 1
// at t = 1/d. Each later one is centred on its own span and raised: between 1/d and 2/d the centre
// is 1.5/d, the low point 0.75, and the edges add 0.25 to return to 1. Changing one constant alone
// opens a jump between the pieces.
float out_bounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
// Runs out_bounce backwards in both time and value.
float in_bounce(float t) { return 1 - out_bounce(1 - t); }
float in_out_bounce(float t) { return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2; }
// A sine with a period of 0.3 under a growing exponential. The phase makes the sine -1 at t = 1,
// so the curve arrives at 1; at t = 0 a small remainder is left, which the first test removes.
float in_elastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float out_elastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
// Both halves give 0.5 at the middle: there 20 * t - 11.125 is -1.125, a quarter period of 4.5, so
// the sine is -1. Changing the phase or the period alone would break the join.
float in_out_elastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float c = 2 * kPi / 4.5f;
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                  : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
}
// A damped wobble around the end value: about 20% past it, settling by the end.
float spring(float t) { return 1 - std::pow(1 - t, 3.0f) * std::cos(2.5f * kPi * t); }

struct Entry {
  Ease ease;
  const char* name;
  float (*fn)(float);
};

// Indexed by the enum: the order must match it (checked in eased()).
constexpr Entry kTable[] = {
    {Ease::Linear, "Linear", [](float t) { return t; }},
    {Ease::InQuad, "InQuad", in_quad},
    {Ease::OutQuad, "OutQuad", out_quad},
    {Ease::InOutQuad, "InOutQuad", in_out_quad},
    {Ease::InCubic, "InCubic", in_cubic},
    {Ease::OutCubic, "OutCubic", out_cubic},
    {Ease::InOutCubic, "InOutCubic", in_out_cubic},
    {Ease::InSine, "InSine", in_sine},
    {Ease::OutSine, "OutSine", out_sine},
    {Ease::InOutSine, "InOutSine", in_out_sine},
    {Ease::InExpo, "InExpo", in_expo},
    {Ease::OutExpo, "OutExpo", out_expo},
    {Ease::InOutExpo, "InOutExpo", in_out_expo},
    {Ease::InBack, "InBack", in_back},
    {Ease::OutBack, "OutBack", out_back},
    {Ease::InOutBack, "InOutBack", in_out_back},
    {Ease::InBounce, "InBounce", in_bounce},
    {Ease::OutBounce, "OutBounce", out_bounce},
    {Ease::InOutBounce, "InOutBounce", in_out_bounce},
    {Ease::InElastic, "InElastic", in_elastic},
    {Ease::OutElastic, "OutElastic", out_elastic},
    {Ease::InOutElastic, "InOutElastic", in_out_elastic},
    {Ease::Spring, "Spring", spring},
};

// The length test takes Spring as the last enumerator; one added after it must be named here
// instead.
constexpr bool table_in_enum_order() {
  for (size_t i = 0; i < std::size(kTable); ++i)
    if (static_cast<size_t>(kTable[i].ease) != i) return false;
  return std::size(kTable) == static_cast<size_t>(Ease::Spring) + 1;
}
static_assert(table_in_enum_order(), "easing table out of enum order");

}  // namespace

// The enum value is used as an index without a range check, so it must be a real enumerator.
float eased(Ease e, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return kTable[static_cast<size_t>(e)].fn(t);
}

// Matching is exact and case-sensitive. An unknown name leaves out as it was.
bool parse_ease(std::string_view name, Ease& out) {
  for (const auto& entry : kTable)
    if (name == entry.name) {
      out = entry.ease;
      return true;
    }
  return false;
}

const char* ease_name(Ease e) { return kTable[static_cast<size_t>(e)].name; }

std::string ease_names() {
  std::string out;
  for (const auto& entry : kTable) out += (out.empty() ? "" : ", ") + std::string(entry.name);
  return out;
}

}  // namespace platform::tween
