// Changed areas between two draw lists.
#include "platform/render/Damage.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Quad.hpp"

namespace platform {

namespace {

constexpr size_t kMaxAreas = 6;            // more are merged into their bounding box
constexpr int kMargin = 2;                 // pixels around an item: filtering reaches past its box
constexpr float kWholeScreenShare = 0.9f;  // above this share of the screen, redraw it all

// Every field that affects drawing has to be compared here, or a change in it is never redrawn.
// picture_rect counts only for fills, the one kind that uses it.
bool same_item(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.picture == b.picture && a.text == b.text && a.font_size == b.font_size &&
         a.align == b.align && a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
         a.color == b.color && a.flip_x == b.flip_x && a.clip.has_value() == b.clip.has_value() &&
         (!a.clip || (a.clip->min == b.clip->min && a.clip->max == b.clip->max)) &&
         (a.kind != DrawItem::Kind::Fill ||
          (a.picture_rect.min == b.picture_rect.min && a.picture_rect.max == b.picture_rect.max));
}

bool same_items(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_item);
}

// These values affect more than single items: a moved view, for example, shifts every world item,
// so no per-item area could cover the change.
bool same_setting(const DrawList& a, const DrawList& b) {
  return a.clear == b.clear && a.band_above == b.band_above && a.band_below == b.band_below &&
         a.whole_screen == b.whole_screen && a.view.center == b.view.center &&
         a.view.half_height == b.view.half_height && a.runtime_pictures == b.runtime_pictures;
}

// The comparisons are strict, so areas that only share an edge stay separate: x 0 with w 10 does
// not overlap x 10.
bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Areas that don't meet give a width or height of 0, never a negative one; add_area() then drops
// the result.
PixelRect common(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Screen pixels covering world `corners`, widened by the margin.
template <class Corners>
PixelRect pixels_of(const Corners& corners, const ScreenFit& fit) {
  // The limits start inverted so that the first corner sets all four.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 c : corners) {
    Vec2 s = fit.world_to_screen(c);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  // Rounding goes outward before the margin is added: x from 10.2 to 20.5 gives left 8 and right
  // edge 23, so a width of 15.
  int left = static_cast<int>(std::floor(x0)) - kMargin, top = static_cast<int>(std::floor(y0)) - kMargin;
  return {left, top, static_cast<int>(std::ceil(x1)) + kMargin - left, static_cast<int>(std::ceil(y1)) + kMargin - top};
}

// Where a masked item can change pixels: a glint's band sweeps far past the picture
// it shines on, but shows only inside its mask.
PixelRect masked(const DrawItem& item, const ScreenFit& fit, PixelRect r) {
  if (!item.clip) return r;
  const Rect& m = *item.clip;
  // Two opposite corners are enough for an unrotated mask, and pixels_of() sorts out which is top
  // or left on the screen.
  const Vec2 corners[] = {m.min, m.max};
  return common(r, pixels_of(corners, fit));
}

// The item's turned box on the screen, widened by the margin.
PixelRect bounds(const DrawItem& item, const ScreenFit& fit) {
  return masked(item, fit, pixels_of(quad_corners(item.center, item.size, item.rotation * kDegToRad), fit));
}

PixelRect join(const PixelRect& a, const PixelRect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void add_area(std::vector<PixelRect>& areas, PixelRect r, int width, int height) {
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
  // Nothing of the area is left on the output, so it needs no redraw.
  if (x1 <= x0 || y1 <= y0) return;
  r = {x0, y0, x1 - x0, y1 - y0};
  // Overlapping areas become one, so no pixel is drawn twice.
  for (bool merged = true; merged;) {
    // A join can reach areas already passed over, so the search restarts after each one. With
    // areas spanning x 0-10 and 20-30, a new 8-22 first becomes 0-22, then meets the second and
    // becomes 0-30. The break is also needed because erase() invalidates the iterator.
    merged = false;
    for (auto it = areas.begin(); it != areas.end(); ++it)
      if (overlap(*it, r)) {
        r = join(*it, r);
        areas.erase(it);
        merged = true;
        break;
      }
  }
  // The new or joined area always goes last; add_changes() relies on this when it checks only the
  // back.
  areas.push_back(r);
}

void cap_areas(std::vector<PixelRect>& areas) {
  while (areas.size() > kMaxAreas) {
    PixelRect last = areas.back();
    areas.pop_back();
    areas.back() = join(areas.back(), last);
  }
}

namespace {

// False when a changed item needs the whole screen.
bool add_changes(std::vector<PixelRect>& areas, const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                 const ScreenFit& fit, int width, int height, const TextBounds& text_bounds) {
  // Items are paired by index, so with differing counts the pairs no longer match.
  if (before.size() != after.size()) return false;
  // Areas only grow as they join: one over the share already means the whole screen.
  const float whole = kWholeScreenShare * static_cast<float>(width) * static_cast<float>(height);
  // Only the last area can have grown in the latest add_area(). The list may still be empty when
  // the changed items lie off the output.
  auto small = [&] {
    return areas.empty() || static_cast<float>(areas.back().w) * static_cast<float>(areas.back().h) <= whole;
  };
  auto add_item = [&](const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Text) {
      add_area(areas, bounds(item, fit), width, height);
      return small();
    }
    // Without a measuring callback, or when it can't tell, a changed text forces a whole redraw.
    std::optional<PixelRect> r = text_bounds ? text_bounds(item, fit) : std::nullopt;
    if (!r) return false;
    add_area(areas, masked(item, fit, {r->x - kMargin, r->y - kMargin, r->w + 2 * kMargin, r->h + 2 * kMargin}), width,
             height);
    return small();
  };
  for (size_t i = 0; i < after.size(); ++i) {
    const DrawItem &a = before[i], &b = after[i];
    if (same_item(a, b)) continue;
    // The old place must be redrawn to remove the item and the new place to show it. One fit
    // serves both, because changed_areas() has already found the views equal.
    if (!add_item(a) || !add_item(b)) return false;
  }
  return true;
}

}  // namespace

bool same_frame(const DrawList& a, const DrawList& b) {
  return same_setting(a, b) && same_items(a.world, b.world) && same_items(a.ui, b.ui);
}

std::optional<std::vector<PixelRect>> changed_areas(const DrawList& before, const DrawList& after, float width,
                                                    float height, const TextBounds& text_bounds) {
  if (!same_setting(before, after)) return std::nullopt;
  int w = static_cast<int>(width), h = static_cast<int>(height);
  std::vector<PixelRect> areas;
  // World and UI changes gather in one list, so overlapping ones merge across the two. The UI is
  // fitted with the default view because the camera neither moves nor zooms it.
  if (!add_changes(areas, before.world, after.world, ScreenFit(after.view, width, height), w, h, text_bounds) ||
      !add_changes(areas, before.ui, after.ui, ScreenFit(View{}, width, height), w, h, text_bounds))
    return std::nullopt;
  cap_areas(areas);
  // Summed after capping, since joined boxes cover more than their parts. Each area may pass the
  // share alone and still fail here: two halves of the screen add up to 100%, above the 90% limit.
  float covered = 0;
  for (const PixelRect& r : areas) covered += static_cast<float>(r.w) * static_cast<float>(r.h);
  if (covered > kWholeScreenShare * width * height) return std::nullopt;
  return areas;
}

}  // namespace platform
