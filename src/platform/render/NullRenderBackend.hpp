// A backend that draws nothing and counts what it was given, for logic-only tests.
#pragma once
#include <cstddef>

#include "platform/render/DrawList.hpp"

namespace platform {

class NullRenderBackend : public RenderBackend {
 public:
  void draw(const DrawList& list) override {
    ++frames_;
    items_ += list.world.size() + list.ui.size();
    last_world_ = list.world.size();
    last_ui_ = list.ui.size();
  }
  size_t frames() const { return frames_; }
  size_t items_drawn() const { return items_; }
  size_t last_world_items() const { return last_world_; }
  size_t last_ui_items() const { return last_ui_; }

 private:
  size_t frames_ = 0, items_ = 0, last_world_ = 0, last_ui_ = 0;
};

}  // namespace platform
