#include "stations/train/TrainRegistry.hpp"

#include "stations/train/Drag4.hpp"
#include "stations/train/HandleManage.hpp"
#include "stations/train/Stip1Col.hpp"
#include "stations/train/Stripcol2.hpp"
#include "stations/train/TainScript.hpp"

void register_train_behaviours(platform::Registry& registry) {
  TainScript::declare(registry);
  HandleManage::declare(registry);
  Drag4::declare(registry);
  Stip1Col::declare(registry);
  Stripcol2::declare(registry);
}
