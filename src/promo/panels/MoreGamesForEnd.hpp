// One icon slot of an end card. The slots of one card show games 1..3 the first time
// a card is made in a run, 4..6 the second time, and so on alternating, because
// every slot counts itself in `number` when it is made. Hidden unless the
// configuration says "YES" (a hidden slot still counts).
#pragma once
#include "promo/panels/PromoIcon.hpp"

class MoreGamesForEnd : public PromoIcon {
 public:
  int itemNumber = 1;
  int alternateItemNumber = 0;
  int originalItemNumber = 0;
  // Slots made since the program started.
  static int number;

  void awake() override;
  void start() override;

  void ChangeIcon();
  void ImageClicked();

  static void reset_for_tests() { number = 0; }
};
