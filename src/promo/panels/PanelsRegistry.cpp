/*
 * Ties the names used in scene files to the panels' C++ types, member variables and methods. The
 * strings are what a scene file depends on: a C++ member can be renamed if its string stays the
 * same.
 */
#include "promo/panels/PanelsRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "promo/panels/Links_Fun.hpp"
#include "promo/panels/MoreGamesForEnd.hpp"
#include "promo/panels/MoreGamesForMenu.hpp"
#include "promo/panels/RatingPopup.hpp"

void register_panel_behaviours(platform::Registry& registry) {
  // A drag is held to the lane only when lane_min is below lane_max on both axes, so set the two
  // together.
  registry.behaviour<MoreGamesForMenu>("MoreGamesForMenu")
      .field("render", &MoreGamesForMenu::render)
      .field("changeIconTimer", &MoreGamesForMenu::changeIconTimer)
      .field("lane_min", &MoreGamesForMenu::lane_min)
      .field("lane_max", &MoreGamesForMenu::lane_max)
      .op("ChangeIcon", &MoreGamesForMenu::ChangeIcon)
      .op("ImageClicked", &MoreGamesForMenu::ImageClicked)
      .op("Drag", &MoreGamesForMenu::Drag)
      .op("BeginDrag", &MoreGamesForMenu::BeginDrag)
      .op("EndDrag", &MoreGamesForMenu::EndDrag)
      .op("Cross", &MoreGamesForMenu::Cross);
  // PromoIcon declares render, so this pointer has the base class's member type.
  registry.behaviour<MoreGamesForEnd>("MoreGamesForEnd")
      .field("render", &MoreGamesForEnd::render)
      .field("itemNumber", &MoreGamesForEnd::itemNumber)
      .op("ChangeIcon", &MoreGamesForEnd::ChangeIcon)
      .op("ImageClicked", &MoreGamesForEnd::ImageClicked);
  // Both start and Close switch the popup through incentiveRating.
  registry.behaviour<CheckRating>("CheckRating")
      .field("incentiveRating", &CheckRating::incentiveRating)
      .op("Close", &CheckRating::Close);
  registry.behaviour<IncentiveRate>("IncentiveRate").op("Clicked", &IncentiveRate::Clicked);
  // With currentAccount 1 to 5, start overwrites the three addresses from the settings.
  registry.behaviour<Links_Fun>("Links_Fun")
      .field("more", &Links_Fun::more)
      .field("privacy", &Links_Fun::privacy)
      .field("facebook", &Links_Fun::facebook)
      .field("currentAccount", &Links_Fun::currentAccount)
      .op("account_links", &Links_Fun::account_links)
      .op("Open_more", &Links_Fun::Open_more)
      .op("Open_privacy", &Links_Fun::Open_privacy)
      .op("Open_facebook", &Links_Fun::Open_facebook);
}
