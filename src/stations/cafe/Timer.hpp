// The cafe's countdown: whole seconds shown as "Time=N"; at zero the play ends, a win
// with three customers or more served, else a loss with the fail message.
#pragma once
#include <cstdint>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"
#include "platform/ui/UiText.hpp"


namespace cafe {

class Timer : public platform::Behaviour {
 public:
  int32_t timeLeft = 30;
  platform::ComponentRef<platform::UiText> countdown;

  void start() override;
  void update() override;


 private:
  platform::Routine LoseTime();
  void lose();
  void win();
  void show(int32_t seconds);
};

}  // namespace cafe
