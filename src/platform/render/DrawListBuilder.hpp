// Turns the scene into one frame's draw list: the shown sprites (with their glints)
// and particles, back to front by sorting order then scene order, the main camera's
// view, and the UI painters' items; on a phone held upright, the turn picture instead.
#pragma once
#include "platform/render/DrawList.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class Engine;
class ParticleEmitter;
class ShinyEffect;
class Sprite;
class SpriteMask;

DrawList build_draw_list(Engine& engine);

// The builder's working storage, kept by a caller that builds every frame so that
// nothing is allocated again (big blocks are fresh mappings under the heap policy).
struct DrawListScratch {
  struct Key {
    int order;
    uint32_t index;  // into the list's world items, appended in scene order
  };
  std::vector<SpriteMask*> masks;
  std::vector<Sprite*> sprites;
  std::vector<ParticleEmitter*> emitters;
  std::vector<ShinyEffect*> shinies;
  std::vector<Key> keys;
  std::vector<DrawItem> sorted;  // the world items put in order, when they were not
};

// The same list built into `list`, reusing its storage and the scratch's.
void build_draw_list(Engine& engine, DrawList& list, DrawListScratch& scratch);

}  // namespace platform
