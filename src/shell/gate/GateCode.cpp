/*
 * Runs one try at a time: begin() draws the digits, press() judges them one by one, and a wrong
 * digit or the fifth right one ends the try.
 */
#include "shell/gate/GateCode.hpp"

#include <algorithm>

const char* GateCode::digit_word(int digit) {
  static const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return digit >= 0 && digit <= 9 ? kWords[digit] : "";
}

bool GateCode::begin(double now) {
  if (!can_begin(now)) return false;
  for (int& d : code_) d = static_cast<int>(draw_(10) % 10);
  entered_ = 0;
  trying_ = true;
  return true;
}

GateCode::Press GateCode::press(int digit, double now) {
  if (!trying_) return Press::Ignored;
  if (digit != code_.at(static_cast<size_t>(entered_))) {
    trying_ = false;
    shut_until_ = now + next_wait_;
    // Wrong tries in a row wait 5, 10, 20, 30, 30 seconds: 40 is cut to kLongestWait, and a passed
    // code goes back to 5.
    next_wait_ = std::min(next_wait_ * 2, kLongestWait);
    return Press::Wrong;
  }
  if (++entered_ < kDigits) return Press::More;
  trying_ = false;
  next_wait_ = kFirstWait;
  return Press::Passed;
}

std::string GateCode::words() const {
  std::string out;
  for (int d : code_) {
    if (!out.empty()) out += ", ";
    out += digit_word(d);
  }
  return out;
}
