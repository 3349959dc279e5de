/*
 * Runs through the classes that keep state in statics and has each put its own back. A static that
 * is not reached from here carries over into the next run, so a class that gains one needs its
 * reset called too.
 */
#include "game/RunState.hpp"

#include "promo/AdScheduler.hpp"
#include "promo/AdsIds.hpp"
#include "promo/config/GetSplashLink.hpp"
#include "promo/panels/MoreGamesForEnd.hpp"
#include "promo/panels/MoreGamesForMenu.hpp"
#include "shell/flow/SelectionScript.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/ticket/Set_Ticket_Info.hpp"

void reset_run_state() {
  GameManager::reset_for_tests();
  SelectionScript::reset_for_tests();
  ticket::Set_Ticket_Info::reset_for_tests();
  AdsIds::reset_for_tests();
  GetSplashLink::mainServerUrl.clear();
  MoreGamesForMenu::reset_for_tests();
  MoreGamesForEnd::reset_for_tests();
  AdScheduler::reset_for_tests();
}
