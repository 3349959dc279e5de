// Screen size, UI painters and the per-frame hand-over to the backend.
#include "platform/render/RenderSystem.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ScreenFit.hpp"

namespace platform {

void RenderSystem::set_screen(int width_px, int height_px) {
  // At least one pixel each way, so that aspect() never divides by zero when a window reports no
  // size.
  width_ = std::max(width_px, 1);
  height_ = std::max(height_px, 1);
  update_turn();
}

void RenderSystem::set_device(const ScreenDevice& device) {
  device_ = device;
  update_turn();
}

void RenderSystem::update_turn() {
  bool asks = TurnPicture::asked(screen_width(), screen_height(), device_);
  // Only a change gets past this line, so each hold() of the clock is matched by one release(),
  // however often the size or device is reported.
  if (asks == asks_to_turn_) return;
  asks_to_turn_ = asks;
  if (asks) {
    engine_.clock().hold();
    engine_.log().info("screen held upright: the game waits for it to be turned");
  } else {
    engine_.clock().release();
    engine_.log().info("screen turned: the game goes on");
  }
}

Vec2 RenderSystem::screen_to_world(float px, float py) const {
  return ScreenFit(Camera::main_view(engine_), screen_width(), screen_height()).screen_to_world(px, py);
}

Vec2 RenderSystem::world_to_screen(Vec2 world) const {
  return ScreenFit(Camera::main_view(engine_), screen_width(), screen_height()).world_to_screen(world);
}

// Without a backend the list isn't even built, so the UI painters don't run either.
void RenderSystem::render() {
  if (!backend_) return;
  DrawList list = build_draw_list(engine_);
  backend_->draw(list);
}

}  // namespace platform
