// Turns the scene into one frame's draw list: the shown sprites (with their glints)
// and particles, back to front by sorting order then scene order, the main camera's
// view, and the UI painters' items; on a phone held upright, the turn picture instead.
#pragma once
#include "platform/render/DrawList.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class Engine;
class SpriteMask;

DrawList build_draw_list(Engine& engine);

// The builder's working storage, kept by a caller that builds every frame so that
// nothing is allocated again (big blocks are fresh mappings under the heap policy).
struct DrawListScratch {
  struct Key {
    int order;
    uint32_t index;  // into the items, appended in scene order
  };
  std::vector<SpriteMask*> masks;
  std::vector<DrawItem> items;
  std::vector<Key> keys;
};

// The same list built into `list`, reusing its storage and the scratch's.
void build_draw_list(Engine& engine, DrawList& list, DrawListScratch& scratch);

}  // namespace platform
