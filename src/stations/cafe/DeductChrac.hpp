// The exit zone on the customers' way out: counts who leaves, calls the second pair
// of customers after the first two and declares the win after the fourth.
#pragma once
#include <cstdint>

#include "platform/engine/Behaviour.hpp"


namespace cafe {

class DeductChrac : public platform::Behaviour {
 public:
  // Entries so far, whatever entered.
  int32_t A = 0;

  void on_trigger_enter(platform::GameObject& other) override;
};

}  // namespace cafe
