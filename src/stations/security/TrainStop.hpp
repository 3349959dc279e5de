// Timeline callbacks of the security check: the train, the passengers, the body
// scanner's laser and the bags call these by name at frames of their own clips; each
// acts on the object it sits on and on named scene objects.
#pragma once
#include <cstdint>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "stations/security/SecurityCheck.hpp"

namespace security {

class TrainStop : public platform::Behaviour {
 public:
  // Laser runs finished by this instance; only feeds a log line.
  int32_t A = 0;

  void railstop();
  void boy1();
  void boy2();
  void boy3();
  void Scan_On();
  void LaserDone();
  void Begnew1();
  void BegnewDone();
  void Beg1();
  void Beg2();
  void BegStopnew();

  // The station's controller.
  platform::ComponentRef<SecurityCheck> security;

 private:
  platform::Routine abcd();
  platform::Routine BegStop();
  platform::Routine beg_stop_new_routine();
};

}  // namespace security
