// The countdown as a clock a child can read, beside its "Time=" text: one hand goes
// once round the face over the play's seconds, from twelve through green into the red
// just before twelve again.
#pragma once
#include <cstdint>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "stations/cafe/Timer.hpp"

namespace cafe {

class CountdownDial : public platform::Behaviour {
 public:
  platform::ComponentRef<Timer> timer;
  platform::ObjectRef hand;
  // One turn of the hand; the hand waits at twelve while more are left.
  int32_t seconds = 30;

  void update() override;
};

}  // namespace cafe
