#include "stations/cafe/Table.hpp"

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace cafe_table {

void clear(platform::Scene& scene) {
  platform::GameObject& table = scene.find("table");
  // A copy: removals change the list of children.
  std::vector<platform::GameObject*> items = table.children();
  for (platform::GameObject* item : items) scene.remove(*item);
}

}  // namespace cafe_table
