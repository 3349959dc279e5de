// On each customer "Chrac1".."Chrac4": takes an item carried onto it when the item
// matches a picture of its talk bubble (its first child), and walks off once both
// pictures are served.
#pragma once
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"


namespace cafe {

class collisionCafe : public platform::Behaviour {
 public:
  // The picture in bubble slot 0 / slot 1 has been served.
  bool A = false;
  bool B = false;

  void on_trigger_enter(platform::GameObject& other) override;
  // A picture of its bubble, not yet served, shows this item.
  bool wants(const platform::GameObject& item) const;

 private:
  // One contact: its own routine, so two items in quick succession both count.
  platform::Routine Serve(platform::ObjectRef item);
  // Takes the item; returns how long the hand-over lasts.
  double hand_over(platform::GameObject& item, double coffee_wait);
  void after_hand_over(platform::GameObject& item);
  void walk_off_when_done();
};

}  // namespace cafe
