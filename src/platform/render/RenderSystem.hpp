// The render service: the screen size the front end reports, the painters that add the
// screen-space UI to each frame's draw list, and the backend that draws it.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TurnPicture.hpp"

namespace platform {

class Engine;

class RenderSystem : public System {
 public:
  using UiPainter = std::function<void(Engine&, DrawList&)>;

  explicit RenderSystem(Engine& engine) : engine_(engine) {}

  // Pixels of the window or the screenshot; the aspect follows from them.
  void set_screen(int width_px, int height_px);
  float screen_width() const { return static_cast<float>(width_); }
  float screen_height() const { return static_cast<float>(height_); }
  float aspect() const { return screen_width() / screen_height(); }
  // What kind of screen it is (a desktop window unless the front end says otherwise).
  void set_device(const ScreenDevice& device);
  // The screen is a phone held upright: the turn picture stands in for the game, whose
  // clock is held meanwhile.
  bool asks_to_turn() const { return asks_to_turn_; }

  // Screen pixels to world units through the main camera (pointer input).
  Vec2 screen_to_world(float px, float py) const;
  Vec2 world_to_screen(Vec2 world) const;

  // Called in order at the end of every draw list build, to append `ui` items.
  void add_ui_painter(UiPainter painter) { painters_.push_back(std::move(painter)); }
  const std::vector<UiPainter>& ui_painters() const { return painters_; }

  // Null: nothing is drawn (headless).
  void set_backend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }
  // Builds this frame's draw list and hands it to the backend; the front end calls it
  // after Engine::step.
  void render();

 private:
  Engine& engine_;
  void update_turn();

  int width_ = 1200, height_ = 800;
  ScreenDevice device_;
  bool asks_to_turn_ = false;
  std::vector<UiPainter> painters_;
  std::unique_ptr<RenderBackend> backend_;
};

}  // namespace platform
