// The confiscation basket: every collider that enters its trigger is pulled in, drops
// and shrinks away; the third entry closes the inspection and sends the leave button in.
#pragma once
#include <cstdint>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"

namespace platform {
class Registry;
}

namespace security {

class CollisionBasket : public platform::Behaviour {
 public:
  // Entries so far, whatever entered; never reset.
  int32_t A = 0;

  void on_trigger_enter(platform::GameObject& other) override;


 private:
  platform::Routine TakeItem(platform::ObjectRef item);
};

}  // namespace security
