// Where two frames differ on the screen, so that a window redraws only there: the
// pixel rectangles covering every item that moved, changed or turned, before and
// after. Anything that may reach further than its box (a changed text, the band, the
// view, items added or removed) makes the whole screen the area.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/ScreenFit.hpp"

namespace platform {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // pixels, y down from the top-left
};

// Adds `r` (cut to the width x height output) to `areas`, merging it with those it
// overlaps so that no pixel is drawn twice.
void add_area(std::vector<PixelRect>& areas, PixelRect r, int width, int height);
// Joins the last areas until at most a few are left.
void cap_areas(std::vector<PixelRect>& areas);

// True when both lists draw the same picture.
bool same_frame(const DrawList& a, const DrawList& b);

// Where a text item lands on the screen (only its renderer knows its lines); nullopt:
// unknown.
using TextBounds = std::function<std::optional<PixelRect>(const DrawItem&, const ScreenFit&)>;

// The areas to redraw to turn `before` into `after` on a width x height output, a few
// rectangles at most; nullopt: the whole output. Empty: nothing changed.
std::optional<std::vector<PixelRect>> changed_areas(const DrawList& before, const DrawList& after, float width,
                                                    float height, const TextBounds& text_bounds = {});

}  // namespace platform
