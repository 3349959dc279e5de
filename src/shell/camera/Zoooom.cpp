/*
 * Sets the main camera's aspect to 1.5 at start, then turns two-finger movement into zoom each
 * frame. The clamp runs with or without touches, so a zoom set elsewhere is also brought into
 * range.
 */
#include "shell/camera/Zoooom.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"

namespace {

float length(platform::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void Zoooom::start() {
  if (platform::Camera* main = platform::Camera::main(engine())) main->set_aspect(1.5f);
  if (auto* own = object().get<platform::Camera>()) mainCamera = *own;
}

void Zoooom::update() {
  platform::Camera& camera = mainCamera.get();
  const auto& touches = platform::input::touches(engine());
  if (touches.size() == 2) {
    const platform::Touch& t0 = touches[0];
    const platform::Touch& t1 = touches[1];
    firstTouchPrevPos = t0.screen - t0.screen_delta;
    secondTouchPrevPos = t1.screen - t1.screen_delta;
    touchesPrevPosDifference = length(firstTouchPrevPos - secondTouchPrevPos);
    touchesCurPosDifference = length(t0.screen - t1.screen);
    // The amount comes from relative movement and the sign from the change in distance. Fingers at
    // x 100 and 200 that moved +2 and -3 were 105 apart and are now 100: zoom grows by 5 * 0.1 =
    // 0.5.
    zoomModifier = length(t0.screen_delta - t1.screen_delta) * zoomModifierSpeed;
    if (touchesPrevPosDifference > touchesCurPosDifference) camera.set_zoom(camera.zoom() + zoomModifier);
    if (touchesPrevPosDifference < touchesCurPosDifference) camera.set_zoom(camera.zoom() - zoomModifier);
  }
  camera.set_zoom(std::clamp(camera.zoom(), kMinZoom, kMaxZoom));
}
