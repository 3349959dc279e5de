// Two-finger zoom of the 2D camera on its own object. Pinching the fingers together
// magnifies and spreading them shrinks the view back, by zoomModifierSpeed zoom units
// per screen pixel of relative finger movement, always kept between 1 and 3.
#pragma once

#include "platform/core/Math.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/References.hpp"

class Zoooom : public platform::Behaviour {
 public:
  static constexpr float kMinZoom = 1.0f;
  static constexpr float kMaxZoom = 3.0f;

  platform::ComponentRef<platform::Camera> mainCamera;
  float touchesPrevPosDifference = 0;
  float touchesCurPosDifference = 0;
  float zoomModifier = 0.1f;
  platform::Vec2 firstTouchPrevPos;
  platform::Vec2 secondTouchPrevPos;
  float zoomModifierSpeed = 0.1f;
  // A text of the scene's UI; nothing reads or writes it.
  platform::ObjectRef text;

  void start() override;
  void update() override;
};
