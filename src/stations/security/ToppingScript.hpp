// The decoration step of the security check: the four option lists, the pending
// choices, the copies that jump onto the hall and what they change when they land.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "helpers/Drag.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"
#include "stations/security/SecurityCheck.hpp"

namespace security {

class ToppingScript : public platform::Behaviour {
 public:
  // Half-size of the square (world units) the pointer must lie in for copies to fly.
  static constexpr float kPointerLimit = 12.0f;

  std::vector<platform::ObjectRef> topping1;  // chairs
  std::vector<platform::ObjectRef> topping2;  // floors
  std::vector<platform::ObjectRef> topping3;  // land on "GM2"
  std::vector<platform::ObjectRef> topping4;  // patterns, land on "GM3"
  bool A = false;                             // a floor has landed
  bool B = false;                             // a chair (or third-list) option has landed
  bool C = false;                             // a pattern has landed
  bool D = false;                             // a chair copy has been sent
  bool top1 = false;
  int32_t topint = 0;
  int32_t topint1 = 0;
  bool top2 = false;
  int32_t topint2 = 0;
  bool top3 = false;
  int32_t topint3 = 0;
  bool top4 = false;

  DragNotification& action_down() { return ActionDownEvent; }

  void start() override;
  void on_press() override;

  void ToppinSelect1(int select);
  void TopToping1(int select);
  void CharToping(int select);
  void PatternToping(int select);
  void PlacePending();
  void Del();
  void Del1();
  void Del2();
  void crea();
  // The hand points into the open panel, else at the icon of what is still to choose.
  void show_hints();

  // Scene field: where a press began, in screen units.
  platform::Vec3 screenPoint{0, 0, 0};
  // The station's controller.
  platform::ComponentRef<SecurityCheck> security;

 private:
  using Landing = void (ToppingScript::*)();
  // A copy of option under "ToppingParent" at the pointer, jumping onto target; landing
  // calls on_land on this controller.
  platform::GameObject& send(platform::GameObject& option, const std::string& target, Landing on_land);
  void grow_button();
  void end_of_step();
  // The picture of entry index of a list as it was when the scene started: the options
  // go with the decoration interface, while a copy in the air still lands.
  void take_picture(const std::string& hall_object, const std::vector<platform::Picture>& pictures, int index);
  static std::vector<platform::Picture> pictures_of(const std::vector<platform::ObjectRef>& options);

  std::vector<platform::Picture> chair_pictures_, floor_pictures_;

  platform::Vec3 offset{0, 0, 0};
  DragNotification ActionDownEvent;
  DragNotification ActionMoveEvent;
  DragNotification ActionUpEvent;
};

}  // namespace security
