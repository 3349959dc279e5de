/*
 * Turns scalar text into a bool, int or floating value, and writes the output only on success, so
 * a caller's default survives bad text. Numbers go through a hand-written prefix scan before the C
 * library converts them, while ints are accumulated digit by digit in a base chosen from their
 * prefix. Either way, what follows the number must be blanks.
 */
#include "platform/scene/ScalarText.hpp"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The "C" locale's blanks, which may trail a number.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool only_blanks(std::string_view rest) {
  for (char c : rest)
    if (!is_blank(c)) return false;
  return true;
}

// Vacuously true for an empty view, which lets a one-letter "Y" pass the capitalised test in the
// bool reader.
template <class F>
bool all_of(std::string_view s, F f) {
  for (char c : s)
    if (!f(c)) return false;
  return true;
}

// The digits a stream takes for a number: sign, digits with one point, then an
// exponent mark (after a digit) with its sign. Stops at the first other character.
std::size_t number_prefix(std::string_view s, std::string& taken) {
  std::size_t i = 0;
  taken.clear();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) taken += s[i++];
  bool mantissa = false, point = false, exponent = false;
  while (i < s.size()) {
    const char c = s[i];
    if (is_digit(c)) {
      taken += c;
      mantissa = true;
    } else if (c == '.' && !point && !exponent) {
      taken += c;
      point = true;
    } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
      taken += 'e';
      exponent = true;
      // The sign belongs to the exponent only directly after its mark: "1e-3" is taken whole,
      // while in "1-3" the scan stops at the minus.
      if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) taken += s[++i];
    } else {
      break;
    }
    ++i;
  }
  return i;
}

template <class T>
T to_floating(const char* s, char** end) {
  // Each type uses its own conversion so that range is judged for that type: 1e39 overflows as a
  // float and is refused, but reads as a double.
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(s, end);
  } else {
    return std::strtod(s, end);
  }
}

template <class T>
bool floating(std::string_view text, T& out) {
  std::string taken;
  // Scanning first keeps out forms that strtod would accept by itself: "0x10" yields only "0", and
  // the leftover "x10" then fails the blank test. A dangling "1e" is taken whole, but conversion
  // ends before the 'e', so it fails too.
  const std::size_t used = number_prefix(text, taken);
  char* end = nullptr;
  const T v = to_floating<T>(taken.c_str(), &end);
  // Out of the type's range counts as unreadable, as it always has.
  const bool read = !taken.empty() && end != taken.c_str() && *end == '\0' && std::isfinite(v);
  if (read && only_blanks(text.substr(used))) {
    out = v;
    return true;
  }
  // These words must match exactly, so unlike numbers they allow no trailing blanks.
  if (text == ".inf" || text == ".Inf" || text == ".INF" || text == "+.inf" || text == "+.Inf" || text == "+.INF") {
    out = std::numeric_limits<T>::infinity();
    return true;
  }
  if (text == "-.inf" || text == "-.Inf" || text == "-.INF") {
    out = -std::numeric_limits<T>::infinity();
    return true;
  }
  if (text == ".nan" || text == ".NaN" || text == ".NAN") {
    out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  return false;
}

int digit_value(char c, int base) {
  int d = -1;
  if (is_digit(c)) {
    d = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    d = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    d = c - 'A' + 10;
  }
  // A digit too large for the base counts as no digit, so '8' in base 8 gives -1, the same as a
  // letter outside a-f.
  return d < base ? d : -1;
}

}  // namespace

bool scalar_to(std::string_view text, bool& out) {
  // Only uniform or Capitalised spelling passes: "yes", "YES" and "Yes" do, "yEs" does not. The
  // empty test comes first because text[0] is read later in the expression; empty text then
  // matches no word and fails.
  const bool flexible = text.empty() || all_of(text, is_lower) ||
                        (is_upper(text[0]) && (all_of(text.substr(1), is_lower) || all_of(text.substr(1), is_upper)));
  if (!flexible) return false;
  std::string lower(text);
  for (char& c : lower)
    if (is_upper(c)) c = static_cast<char>(c - 'A' + 'a');
  if (lower == "y" || lower == "yes" || lower == "true" || lower == "on") {
    out = true;
    return true;
  }
  if (lower == "n" || lower == "no" || lower == "false" || lower == "off") {
    out = false;
    return true;
  }
  return false;
}

bool scalar_to(std::string_view text, int& out) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int base = 10;
  bool zero = false;  // a lone leading 0 is a number by itself
  // The prefix picks the base: "010" is 8 and "0x10" is 16. "0" succeeds through the zero flag
  // with no further digits, "0x" clears that flag and fails, and "08" fails because the 8 is left
  // over.
  if (i < text.size() && text[i] == '0') {
    zero = true;
    base = 8;
    ++i;
    if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
      zero = false;
      base = 16;
      ++i;
    }
  }
  unsigned long long magnitude = 0;
  bool digits = false, overflow = false;
  for (; i < text.size(); ++i) {
    const int d = digit_value(text[i], base);
    if (d < 0) break;
    digits = true;
    // Testing before multiplying keeps the 64-bit value from wrapping: at most 2^40 * 16 + 15 is
    // ever stored. Anything above 2^40 is already beyond int, and the loop still runs on past the
    // remaining digits.
    if (magnitude > (1ULL << 40)) {
      overflow = true;
    } else {
      magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
  }
  if (!digits && !zero) return false;
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
  const unsigned long long limit = negative ? 1ULL + static_cast<unsigned long long>(INT_MAX) : INT_MAX;
  if (overflow || magnitude > limit) return false;
  if (!only_blanks(text.substr(i))) return false;
  // Negated as a long long because 2147483648 does not fit an int before the sign is applied.
  out = negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

bool scalar_to(std::string_view text, float& out) { return floating(text, out); }
bool scalar_to(std::string_view text, double& out) { return floating(text, out); }

}  // namespace platform
