// The cafe's station controller: the floor, the random order list and the pictures of
// the eight order slots, the opening, the coffee machine and the ways out.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"

namespace platform {
class Engine;
}

namespace cafe {

class CafeScript : public platform::Behaviour {
 public:
  // Index = item number 0..4; entry 4 is the coffee.
  std::vector<platform::Picture> Items;
  // The five item numbers in random order, filled when the scene starts.
  std::vector<int32_t> ShopedIndexs;
  platform::ObjectRef Black;
  platform::ObjectRef canPanel;
  // `Farash`: the floor designs, indexed by the game state's FloOr (the choice made at
  // the security check).
  std::vector<platform::Picture> Farash;

  void start() override;
  // Leaves for the map while the back key is held.
  void update() override;

  // Bound to the end of the opening cover's clip.
  void Blackdone1();
  // The coffee machine's "button".
  void BtnCoffe();
  // The end of the coffee's filling.
  void doneCafe();
  // A press on the cup while it holds no coffee: the knob calls for a press.
  void EmptyCup();
  // Unlocks the train and returns to the map.
  void Next11();
  // Plays the cafe again.
  void Re();

  // The controller of the running scene; throws Missing when it has none.
  static CafeScript& in(platform::Engine& engine);

 private:
  platform::Routine Blackstop2();
  void fill_orders();
  // Every serve still open, in the order the customers came; after the end, the way on.
  void show_hints();
  void show_orders();
};

}  // namespace cafe
