/*
 * Binds the strings used in scene files to members of the station's five behaviour types, so that
 * a scene can fill fields and call operations by name. Nothing but the registration runs here: the
 * methods are reached later through the member pointers. The strings are the contract with the
 * scene files and must stay as they are even if a member is renamed. The last function hands this
 * registration to the shell together with the scripted player.
 */
#include "stations/security/SecurityRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "stations/security/SecurityPlay.hpp"
#include "stations/security/CollisionBasket.hpp"
#include "stations/security/SecurityCheck.hpp"
#include "stations/security/ToppingScript.hpp"
#include "stations/security/TrainStop.hpp"
#include "stations/security/XrayFigure.hpp"

using namespace security;

void register_security_behaviours(platform::Registry& registry) {
  // BlackDone, Scan_Bag and Blackdone1 start coroutines, which are not registered themselves.
  // start() does not reset count2, so a scene value of 1 would bring the alarm at the second bag
  // instead of the third.
  registry.behaviour<SecurityCheck>("SecurityCheck")
      .field("Working", &SecurityCheck::Working)
      .field("Panell", &SecurityCheck::Panell)
      .field("tools", &SecurityCheck::tools)
      .field("OtherObj", &SecurityCheck::OtherObj)
      .field("Charac", &SecurityCheck::Charac)
      .field("BlackScreen", &SecurityCheck::BlackScreen)
      .field("Scanner_btn", &SecurityCheck::Scanner_btn)
      .field("Screen", &SecurityCheck::Screen)
      .field("countCh", &SecurityCheck::countCh)
      .field("count2", &SecurityCheck::count2)
      .field("bagsObject", &SecurityCheck::bagsObject)
      .field("Tools_Object", &SecurityCheck::Tools_Object)
      .op("BlackDone", &SecurityCheck::BlackDone)
      .op("Butn", &SecurityCheck::Butn)
      .op("DoorDone", &SecurityCheck::DoorDone)
      .op("Scanerr_btn", &SecurityCheck::Scanerr_btn)
      .op("Next11", &SecurityCheck::Next11)
      .op("Scan_Bag", &SecurityCheck::Scan_Bag)
      .op("Blackdone1", &SecurityCheck::Blackdone1);
  registry.behaviour<TrainStop>("TrainStop")
      .field("security", &TrainStop::security)
      .field("A", &TrainStop::A)
      .op("railstop", &TrainStop::railstop)
      .op("boy1", &TrainStop::boy1)
      .op("boy2", &TrainStop::boy2)
      .op("boy3", &TrainStop::boy3)
      .op("Scan_On", &TrainStop::Scan_On)
      .op("LaserDone", &TrainStop::LaserDone)
      .op("Begnew1", &TrainStop::Begnew1)
      .op("BegnewDone", &TrainStop::BegnewDone)
      .op("Beg1", &TrainStop::Beg1)
      .op("Beg2", &TrainStop::Beg2)
      .op("BegStopnew", &TrainStop::BegStopnew);
  // start() clears A to D whatever the scene gives them. The pending flags top1 to top4 are not
  // cleared there, so one set in the scene would send a copy at the first press within reach.
  registry.behaviour<ToppingScript>("ToppingScript")
      .field("security", &ToppingScript::security)
      .field("topping1", &ToppingScript::topping1)
      .field("topping2", &ToppingScript::topping2)
      .field("topping3", &ToppingScript::topping3)
      .field("topping4", &ToppingScript::topping4)
      .field("A", &ToppingScript::A)
      .field("B", &ToppingScript::B)
      .field("C", &ToppingScript::C)
      .field("D", &ToppingScript::D)
      .field("top1", &ToppingScript::top1)
      .field("topint", &ToppingScript::topint)
      .field("topint1", &ToppingScript::topint1)
      .field("top2", &ToppingScript::top2)
      .field("topint2", &ToppingScript::topint2)
      .field("top3", &ToppingScript::top3)
      .field("topint3", &ToppingScript::topint3)
      .field("top4", &ToppingScript::top4)
      .field("screenPoint", &ToppingScript::screenPoint)
      .op("ToppinSelect1", &ToppingScript::ToppinSelect1)
      .op("TopToping1", &ToppingScript::TopToping1)
      .op("CharToping", &ToppingScript::CharToping)
      .op("PatternToping", &ToppingScript::PatternToping)
      .op("PlacePending", &ToppingScript::PlacePending)
      .op("Del", &ToppingScript::Del)
      .op("Del1", &ToppingScript::Del1)
      .op("Del2", &ToppingScript::Del2)
      .op("crea", &ToppingScript::crea);
  // No operations: the basket acts through its trigger callback. A counts on from the scene's
  // value, so 1 there would close the inspection after two more entries.
  registry.behaviour<CollisionBasket>("CollisionBasket").field("A", &CollisionBasket::A);
  registry.behaviour<XrayFigure>("XrayFigure")
      .field("pictures", &XrayFigure::pictures)
      .field("security", &XrayFigure::security);
}

// Passes both functions on as pointers; neither is called here.
StationModule security_station() { return {"SecurtyCheck", register_security_behaviours, play_security_station}; }
