// The 2D camera: looks at its object's position, magnified by its zoom factor, and
// gives the clear colour and the band's colours beyond the bleed.
#pragma once
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/References.hpp"

namespace platform {

class Engine;

class Camera : public Component {
 public:
  static constexpr float kMinZoom = 0.01f;

  Color background{0.56f, 0.83f, 1.0f, 1.0f};
  // The band beyond the bleed, above and below it (see DrawList).
  Color band_above{0, 0, 0, 0}, band_below{0, 0, 0, 0};

  // 1 is the unzoomed view (8 world units high); larger values magnify.
  float zoom() const { return zoom_; }
  void set_zoom(float zoom);

  // Width over height of the screen (the front end reports it; 1.5 by default). A value
  // the game asks for is reported back; the design frame is fitted either way.
  float aspect() const;
  void set_aspect(float aspect);

  View view() const;
  // Screen pixels (from the top-left) to world units and back, on the current screen.
  Vec2 screen_to_world(float px, float py) const;
  Vec2 world_to_screen(Vec2 world) const;

  // The first live camera in scene order, or null.
  static Camera* main(Engine& engine);
  // The main camera's view, or the default one (centre 0, 0, zoom 1).
  static View main_view(Engine& engine);

 private:
  float zoom_ = 1;
  std::optional<float> aspect_;
};

}  // namespace platform
