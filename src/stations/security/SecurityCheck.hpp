// The security check's station controller: opening, decoration panels, the body
// scanner button, the bag scan and its verdict, the inspection and the way out.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/ui/UiScrollView.hpp"

namespace platform {
class Registry;
}

namespace security {

class SecurityCheck : public platform::Behaviour {
 public:
  platform::ObjectRef Working;
  std::vector<platform::ObjectRef> Panell;
  std::vector<platform::Picture> tools;
  platform::ObjectRef OtherObj;
  std::vector<platform::ObjectRef> Charac;
  std::vector<platform::ObjectRef> BlackScreen;
  platform::ComponentRef<platform::Animator> Scanner_btn;
  platform::ObjectRef Screen;
  int32_t countCh = 0;
  int32_t count2 = 0;
  std::vector<platform::ObjectRef> bagsObject;
  platform::ObjectRef Tools_Object;

  void start() override;
  void update() override;

  // The end of the opening cover's animation.
  void BlackDone();
  // 1: floor panel, 2: chair panel.
  void Butn(int Sel);
  void DoorDone();
  void Scanerr_btn();
  void Next11();
  void Scan_Bag();
  void Blackdone1();

  // Scrolls both axes from startPosition to endPosition over duration seconds,
  // 0.5 s after the call.
  platform::Routine AutoScroll(platform::ComponentRef<platform::UiScrollView> srollRect, float startPosition,
                               float endPosition, float duration);


 private:
  platform::Routine StopBlack1();
  void show_decoration_hints();
  platform::Routine scan_bag_routine();
  platform::Routine Blackstop2();
};

}  // namespace security
