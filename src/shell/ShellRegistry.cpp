/*
 * Ties the shell's C++ types to their scene-file names, along with the fields a scene may set and
 * the operations it may call by name. The gate's controls are added by their own function, called
 * from here. A changed string has to be changed in the scene files that use it too.
 */
#include "shell/ShellRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "shell/camera/Zoooom.hpp"
#include "shell/flow/Loading.hpp"
#include "shell/flow/MainScript.hpp"
#include "shell/flow/OtherCopyNotice.hpp"
#include "shell/flow/SelectionScript.hpp"
#include "shell/flow/StationPlaceholder.hpp"
#include "shell/flow/dont.hpp"
#include "shell/gate/GateControls.hpp"
#include "shell/pause/Pause_Menu_Get_Name.hpp"
#include "shell/pause/Pause_Menu_New.hpp"
#include "shell/small/Item_In_Spring.hpp"
#include "shell/small/Test.hpp"

void register_shell_behaviours(platform::Registry& registry) {
  register_gate_controls(registry);
  registry.behaviour<Loading>("Loading").op("Done", &Loading::Done);
  // The operations are the button actions; start and update are overrides and need no entry.
  registry.behaviour<MainScript>("MainScript")
      .op("Next", &MainScript::Next)
      .op("P", &MainScript::P)
      .op("M", &MainScript::M);
  registry.behaviour<dont>("dont");
  // An unset banner is tolerated: start tests it before use.
  registry.behaviour<OtherCopyNotice>("OtherCopyNotice").field("banner", &OtherCopyNotice::banner);
  // SelectionBtn counts station rows from 1, and a number outside the table does nothing.
  // FloorDone belongs at the end of the strip's slide-in, as it enables the strip's collider and
  // moves to the next station.
  registry.behaviour<SelectionScript>("SelectionScript")
      .field("Adds", &SelectionScript::Adds)
      .op("SelectionBtn", &SelectionScript::SelectionBtn)
      .op("FloorDone", &SelectionScript::FloorDone);
  registry.behaviour<StationPlaceholder>("StationPlaceholder")
      .field("back_scene", &StationPlaceholder::back_scene)
      .op("Back", &StationPlaceholder::Back);
  registry.behaviour<Pause_Menu_New>("Pause_Menu_New")
      .field("Right", &Pause_Menu_New::Right)
      .field("Adds", &Pause_Menu_New::Adds)
      .op("pause", &Pause_Menu_New::pause)
      .op("close", &Pause_Menu_New::close)
      .op("home", &Pause_Menu_New::home)
      .op("restart", &Pause_Menu_New::restart)
      .op("back", &Pause_Menu_New::back)
      .op("rate", &Pause_Menu_New::rate)
      .op("facebook", &Pause_Menu_New::facebook)
      .op("PressSound", &Pause_Menu_New::PressSound);
  registry.behaviour<Pause_Menu_Get_Name>("Pause_Menu_Get_Name");
  // At the default speed of 0.1, 10 pixels of pinch change the zoom by 1, half the range from 1 to
  // 3.
  registry.behaviour<Zoooom>("Zoooom")
      .field("zoomModifierSpeed", &Zoooom::zoomModifierSpeed)
      .field("text", &Zoooom::text);
  registry.behaviour<Item_In_Spring>("Item_In_Spring")
      .field("pos", &Item_In_Spring::pos)
      .field("time", &Item_In_Spring::time)
      .field("delay", &Item_In_Spring::delay);
  registry.behaviour<Test>("Test").field("target", &Test::target);
}
