// Camera view, zoom clamp and screen conversion.
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/ScreenFit.hpp"

namespace platform {

// The zoom is a divisor in view(), so it must stay finite and above zero: NaN or infinity becomes
// 1, and 0 or a negative value becomes kMinZoom.
void Camera::set_zoom(float zoom) { zoom_ = std::isfinite(zoom) ? std::max(zoom, kMinZoom) : 1.0f; }

// A value stored by set_aspect() wins over the render system's; the design aspect answers only
// when neither exists.
float Camera::aspect() const {
  if (aspect_) return *aspect_;
  if (auto* r = engine().try_system<RenderSystem>()) return r->aspect();
  return ScreenFit::kDesignAspect;
}

void Camera::set_aspect(float aspect) {
  if (std::isfinite(aspect) && aspect > 0) aspect_ = aspect;
}

// Dividing by the zoom shrinks the visible span: zoom 2 halves half_height from 4 to 2 world
// units.
View Camera::view() const { return {object().position().xy(), ScreenFit::kDesignHeight / 2 / zoom_}; }

namespace {
// Built anew for each conversion, so a resized screen or moved camera counts at once. Without a
// render system a design-shaped screen 800 pixels high stands in.
ScreenFit fit_of(const Camera& camera) {
  float w = ScreenFit::kDesignAspect * 800, h = 800;
  if (auto* r = camera.engine().try_system<RenderSystem>()) {
    w = r->screen_width();
    h = r->screen_height();
  }
  return ScreenFit(camera.view(), w, h);
}
}  // namespace

Vec2 Camera::screen_to_world(float px, float py) const { return fit_of(*this).screen_to_world(px, py); }

Vec2 Camera::world_to_screen(Vec2 world) const { return fit_of(*this).world_to_screen(world); }

Camera* Camera::main(Engine& engine) {
  std::vector<Camera*> live = engine.scene().live_components<Camera>();
  return live.empty() ? nullptr : live.front();
}

View Camera::main_view(Engine& engine) {
  if (Camera* c = main(engine)) return c->view();
  return View{};
}

}  // namespace platform
