// Turns the scene into one frame's draw list: the shown sprites (with their glints)
// and particles, back to front by sorting order then scene order, the main camera's
// view, and the UI painters' items; on a phone held upright, the turn picture instead.
#pragma once
#include "platform/render/DrawList.hpp"

namespace platform {

class Engine;

DrawList build_draw_list(Engine& engine);

}  // namespace platform
