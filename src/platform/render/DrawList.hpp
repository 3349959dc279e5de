// What a render backend draws for one frame: the world sprites sorted back to front,
// then the screen-space UI, both over the design frame and its bleed (ScreenFit), and
// the band's plain colours beyond the bleed. Built from the scene by build_draw_list();
// a backend only draws it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

// Where a text sits in its box: Left starts at the box's left edge (at the centre
// when the box has no width), Right ends at its right edge.
enum class TextAlign { Left, Center, Right };

class RuntimePictures;

struct DrawItem {
  enum class Kind { Picture, Text, Fill } kind = Kind::Picture;
  Picture picture;                      // Picture; Fill: the fill shows only where this picture is
  Rect picture_rect;                    // Fill with a picture: where that picture lies, world units
  std::string text;                     // Text: UTF-8
  float font_size = 0.5f;               // Text: line height in world units
  TextAlign align = TextAlign::Center;  // Text: horizontal place in the box
  Vec2 center;                          // world units
  Vec2 size;                            // world units after scale (Text: box to centre in)
  float rotation = 0;                   // degrees, counter-clockwise
  Color color;                          // tint and opacity
  bool flip_x = false;
  std::optional<Rect> clip;  // masked: drawn only inside this world rectangle
};

struct View {
  Vec2 center{0, 0};
  float half_height = 4;  // world units from centre to top edge (4 at zoom 1)
};

struct DrawList {
  Color clear{0.56f, 0.83f, 1.0f, 1.0f};
  // The band beyond the bleed: these colours above and below it (alpha 0: the
  // letterbox colour), the letterbox colour beside it.
  Color band_above{0, 0, 0, 0}, band_below{0, 0, 0, 0};
  View view;
  std::vector<DrawItem> world;  // back to front, only inside the bleed
  std::vector<DrawItem> ui;     // back to front, design-frame units, not zoomed
  // World and UI over the whole screen, no band (a picture that stands in for the game).
  bool whole_screen = false;
  // Where "mem/" picture ids find their bytes; null: none made.
  const RuntimePictures* runtime_pictures = nullptr;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void draw(const DrawList& list) = 0;
};

}  // namespace platform
