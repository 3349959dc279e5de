/*
 * Picks the game of an end-card slot from a shared counter, which awake raises and start reads.
 */
#include "promo/panels/MoreGamesForEnd.hpp"

#include "platform/core/GameObject.hpp"

int MoreGamesForEnd::number = 0;

void MoreGamesForEnd::awake() {
  if (!allowed(engine())) object().set_active(false);
  originalItemNumber = itemNumber;
  alternateItemNumber = itemNumber + 3;
  number += 1;
}

void MoreGamesForEnd::start() {
  // With three slots to a card, the first card leaves number at 3, odd, and the second at 6, even.
  // This relies on every slot's awake running before the first start.
  itemNumber = number % 2 == 1 ? originalItemNumber : alternateItemNumber;
  ChangeIcon();
}

void MoreGamesForEnd::ChangeIcon() { show_game(itemNumber, false); }

void MoreGamesForEnd::ImageClicked() { open_game(itemNumber); }
