// The menu's movable promotion icon: shows the maker's games in turn, a new one every
// changeIconTimer seconds, the turn shared by every menu icon of the run; a tap opens
// the shown game's store page (through the parental gate); it can be dragged and
// closed. Hidden unless the configuration says "YES".
#pragma once
#include "platform/core/Math.hpp"
#include "platform/ui/UiDragEvents.hpp"
#include "promo/panels/PromoIcon.hpp"

class MoreGamesForMenu : public PromoIcon, public platform::UiDragHandler {
 public:
  float timer = 0;
  float changeIconTimer = 15;
  // Where a drag may take the icon's centre (world units; an empty lane: anywhere), so
  // it never comes to lie over a control of the game.
  platform::Vec2 lane_min{0, 0};
  platform::Vec2 lane_max{0, 0};
  // The promoted game shown, 1..6; 0 when the program starts.
  static int currentIcon;

  void awake() override;
  void on_enable() override;
  void update() override;

  void ChangeIcon();
  void ImageClicked();
  void Drag();
  void BeginDrag();
  void EndDrag();
  void Cross();

  void on_begin_drag(const platform::UiPointer& pointer) override;
  void on_ui_drag(const platform::UiPointer& pointer) override;
  void on_end_drag(const platform::UiPointer& pointer) override;

  static void reset_for_tests() { currentIcon = 0; }

 private:
  platform::Vec2 pointer_{0, 0};
};
