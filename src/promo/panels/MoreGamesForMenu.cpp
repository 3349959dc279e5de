/*
 * Steps one static counter through six games, when the icon is enabled and again on a timer, and
 * passes it to show_game for the picture and to open_game for the page. The pointer events store
 * their position in pointer_ before anything else, because Drag takes no argument and reads it
 * from there.
 */
#include "promo/panels/MoreGamesForMenu.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/UiButton.hpp"

int MoreGamesForMenu::currentIcon = 0;

void MoreGamesForMenu::awake() {
  if (!allowed(engine())) object().set_active(false);
}

void MoreGamesForMenu::on_enable() {
  if (!allowed(engine())) return;
  ChangeIcon();
}

void MoreGamesForMenu::update() {
  timer += static_cast<float>(engine().clock().delta());
  if (timer >= changeIconTimer) {
    // Time past changeIconTimer is dropped, not carried into the next turn.
    timer = 0;
    ChangeIcon();
  }
}

void MoreGamesForMenu::ChangeIcon() {
  // The starting 0 gives 1, 5 gives 6, and 6 goes back to 1.
  currentIcon = currentIcon > 5 ? 1 : currentIcon + 1;
  show_game(currentIcon, true);
}

void MoreGamesForMenu::ImageClicked() {
  engine().log().info("Image Clicked");
  open_game(currentIcon);
}

void MoreGamesForMenu::Drag() {
  platform::Vec2 at = pointer_;
  // Both axes need min below max; the default lane of zeros fails this, so the position stays
  // unclamped.
  if (lane_min.x < lane_max.x && lane_min.y < lane_max.y) {
    at.x = std::clamp(at.x, lane_min.x, lane_max.x);
    at.y = std::clamp(at.y, lane_min.y, lane_max.y);
  }
  object().set_position({at.x, at.y, object().position().z});
}

void MoreGamesForMenu::BeginDrag() {
  engine().log().info("Drag Down");
  // Off until EndDrag, so the button takes no tap while the icon is dragged.
  object().need<platform::UiButton>().interactable = false;
}

void MoreGamesForMenu::EndDrag() {
  engine().log().info("Drag Up");
  object().need<platform::UiButton>().interactable = true;
}

void MoreGamesForMenu::Cross() { object().set_active(false); }

void MoreGamesForMenu::on_begin_drag(const platform::UiPointer& pointer) {
  pointer_ = pointer.position;
  engine().guard(this, "BeginDrag", [this] { BeginDrag(); });
}

void MoreGamesForMenu::on_ui_drag(const platform::UiPointer& pointer) {
  pointer_ = pointer.position;
  engine().guard(this, "Drag", [this] { Drag(); });
}

void MoreGamesForMenu::on_end_drag(const platform::UiPointer& pointer) {
  pointer_ = pointer.position;
  engine().guard(this, "EndDrag", [this] { EndDrag(); });
}
