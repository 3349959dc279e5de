#include "shell/ShellRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "shell/flow/Loading.hpp"
#include "shell/flow/MainScript.hpp"
#include "shell/flow/SelectionScript.hpp"
#include "shell/flow/StationPlaceholder.hpp"
#include "shell/flow/dont.hpp"

void register_shell_behaviours(platform::Registry& registry) {
  registry.behaviour<Loading>("Loading").op("Done", &Loading::Done);
  registry.behaviour<MainScript>("MainScript").op("Next", &MainScript::Next).op("P", &MainScript::P).op("M", &MainScript::M);
  registry.behaviour<dont>("dont");
  registry.behaviour<SelectionScript>("SelectionScript")
      .field("Adds", &SelectionScript::Adds)
      .op("SelectionBtn", &SelectionScript::SelectionBtn)
      .op("FloorDone", &SelectionScript::FloorDone);
  registry.behaviour<StationPlaceholder>("StationPlaceholder")
      .field("back_scene", &StationPlaceholder::back_scene)
      .op("Back", &StationPlaceholder::Back);
}
