/*
 * Binds the train cab's classes to the names that scene files use for them, and packs the station
 * for the rest of the game. The registration function fills a registry with each behaviour's
 * fields and operations, and train_station hands out that function together with the scene name
 * and the scripted player.
 */
#include "stations/train/TrainRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "stations/train/TrainPlay.hpp"
#include "stations/train/Drag4.hpp"
#include "stations/train/HandleManage.hpp"
#include "stations/train/Stip1Col.hpp"
#include "stations/train/Stripcol2.hpp"
#include "stations/train/TainScript.hpp"

using namespace train;

// The strings are what a scene file must spell, so renaming one here breaks the files that use it,
// even though the code still compiles.
void register_train_behaviours(platform::Registry& registry) {
  registry.behaviour<TainScript>("TainScript")
      .field("Btns", &TainScript::Btns)
      .field("Btnred", &TainScript::Btnred)
      .field("BlackScrens", &TainScript::BlackScrens)
      .field("Black", &TainScript::Black)
      .op("Blackdone1", &TainScript::Blackdone1)
      .op("Naksha1", &TainScript::Naksha1)
      .op("HandleBtn", &TainScript::HandleBtn)
      .op("HandleOFF", &TainScript::HandleOFF)
      .op("StripBtn", &TainScript::StripBtn)
      .op("StripOff", &TainScript::StripOff)
      .op("Ignition", &TainScript::Ignition)
      .op("BtnMove", &TainScript::BtnMove)
      .op("Next11", &TainScript::Next11)
      .op("Rate", &TainScript::Rate);
  registry.behaviour<HandleManage>("HandleManage")
      .field("Handless", &HandleManage::Handless)
      .field("Lights", &HandleManage::Lights)
      .field("A", &HandleManage::A)
      .field("cab", &HandleManage::cab)
      .op("HandleOFF", &HandleManage::HandleOFF);
  // These three expose no fields or operations: a scene file can attach them, but has nothing to
  // set or call on them.
  registry.behaviour<Drag4>("Drag4");
  registry.behaviour<Stip1Col>("Stip1Col");
  registry.behaviour<Stripcol2>("Stripcol2");
}

StationModule train_station() { return {"SimulationTrain", register_train_behaviours, play_train_station}; }
