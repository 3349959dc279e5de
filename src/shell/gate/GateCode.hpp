// What the parental gate asks and how it judges: a code of kDigits digits written as
// words ("three, eight, one, six, four"), tapped in order on a pad of ten digits. A
// wrong digit ends the try and shuts the gate for a while: kFirstWait seconds, twice
// as long after each further wrong try in a row, at most kLongestWait. So random
// tapping passes a try one time in 10^kDigits, and few tries fit in a child's minute
// (bench/gate_pass_rate measures it). The digits are drawn by `draw`, which the gate
// gives the operating system's entropy; the measurement gives it a seeded generator.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class GateCode {
 public:
  static constexpr int kDigits = 5;
  static constexpr double kFirstWait = 5;
  static constexpr double kLongestWait = 30;
  // A number in [0, bound).
  using Draw = std::function<uint32_t(uint32_t bound)>;
  enum class Press { More, Passed, Wrong, Ignored };

  explicit GateCode(Draw draw) : draw_(std::move(draw)) {}

  // False while a wrong try's wait lasts (real seconds, any clock that only runs on).
  bool can_begin(double now) const { return now >= shut_until_; }
  double wait_left(double now) const { return now < shut_until_ ? shut_until_ - now : 0; }
  // A fresh code; false (and nothing begun) while the gate is shut.
  bool begin(double now);
  bool trying() const { return trying_; }
  Press press(int digit, double now);
  // Closed without an answer (cross, outside, back key): no wait, the code is spent.
  void abandon() { trying_ = false; }

  const std::array<int, kDigits>& code() const { return code_; }
  int entered() const { return entered_; }
  // The code in words, for the question.
  std::string words() const;
  static const char* digit_word(int digit);

 private:
  Draw draw_;
  std::array<int, kDigits> code_{};
  int entered_ = 0;
  bool trying_ = false;
  double shut_until_ = -1;
  double next_wait_ = kFirstWait;
};
