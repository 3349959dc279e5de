// The one record of the run: the choices and counters that stations hand to each
// other. Lives for the whole process, never saved; a restart starts from zeros.
#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Math.hpp"

class GameManager {
 public:
  // The single instance, created on first use.
  static GameManager& Instance();

  int32_t Chraac = 0;
  int32_t Countries = 0;
  int32_t Money = 0;
  int32_t Mohar = 0;
  int32_t Unique = 0;
  platform::Vec3 dft{0, 0, 0};
  bool Character1 = false;
  bool Character2 = false;
  bool Character3 = false;
  bool Character4 = false;
  int32_t Score = 0;
  bool Stopped = false;
  int32_t Handle = 0;
  int32_t Stripss = 0;
  int32_t FloOr = 0;
  int32_t Chairss = 0;
  std::array<int32_t, 3> chSelectedCountries{0, 0, 0};
  bool IsToken = false;
  bool IsTicker = false;

  // Tests start each case from a new run.
  static void reset_for_tests();

 private:
  GameManager() = default;
  static GameManager* instance;
};
