// The counter "table", parent of the draggable items.
#pragma once

namespace platform {
class Scene;
}

namespace cafe_table {

// Removes every item of the counter: the end of play.
void clear(platform::Scene& scene);

}  // namespace cafe_table
