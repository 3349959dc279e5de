/*
 * Ties the station's behaviour classes to the names scene data uses for them, along with the
 * fields that data can fill and the methods it can call. cafe_station then packs the registration
 * function, the station's name and its scripted play into one module value.
 */
#include "stations/cafe/CafeRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "stations/cafe/CafePlay.hpp"
#include "stations/cafe/CafeScript.hpp"
#include "stations/cafe/CountdownDial.hpp"
#include "stations/cafe/DeductChrac.hpp"
#include "stations/cafe/Drag3.hpp"
#include "stations/cafe/Timer.hpp"
#include "stations/cafe/UniqueNumber.hpp"
#include "stations/cafe/Unique3.hpp"
#include "stations/cafe/collisionCafe.hpp"
#include "stations/cafe/unique2.hpp"
#include "stations/cafe/unique4.hpp"

using namespace cafe;

void register_cafe_behaviours(platform::Registry& registry) {
  // The quoted strings are the link to the scene data, so a C++ member can be renamed freely as
  // long as its string stays the same.
  registry.behaviour<CafeScript>("CafeScript")
      .field("Items", &CafeScript::Items)
      .field("ShopedIndexs", &CafeScript::ShopedIndexs)
      .field("Black", &CafeScript::Black)
      .field("canPanel", &CafeScript::canPanel)
      .field("Farash", &CafeScript::Farash)
      .op("Blackdone1", &CafeScript::Blackdone1)
      .op("BtnCoffe", &CafeScript::BtnCoffe)
      .op("doneCafe", &CafeScript::doneCafe)
      .op("EmptyCup", &CafeScript::EmptyCup)
      .op("Next11", &CafeScript::Next11)
      .op("Re", &CafeScript::Re);
  // The bubble classes bind no field because OrderBubble takes its row of kBubbles through the
  // constructor: UniqueNumber passes 0, Unique3 passes 2.
  registry.behaviour<UniqueNumber>("UniqueNumber");
  registry.behaviour<unique2>("unique2");
  registry.behaviour<Unique3>("Unique3");
  registry.behaviour<unique4>("unique4");
  registry.behaviour<Drag3>("Drag3");
  registry.behaviour<collisionCafe>("collisionCafe").field("A", &collisionCafe::A).field("B", &collisionCafe::B);
  registry.behaviour<DeductChrac>("DeductChrac").field("A", &DeductChrac::A);
  registry.behaviour<Timer>("Timer").field("timeLeft", &Timer::timeLeft).field("countdown", &Timer::countdown);
  registry.behaviour<CountdownDial>("CountdownDial")
      .field("timer", &CountdownDial::timer)
      .field("hand", &CountdownDial::hand)
      .field("seconds", &CountdownDial::seconds);
}

StationModule cafe_station() { return {"cafe", register_cafe_behaviours, play_cafe_station}; }
