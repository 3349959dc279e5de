/*
 * Turns a scroll position per axis into the place of the content object. Each setter clamps its
 * input to [0, 1] and calls apply(), which measures the content relative to its own position,
 * compares that with the viewport and moves the content. scroll_range() gives the same excess, so
 * a caller can turn a distance into a normalized step. clip_for() works the other way, from an
 * object up through its parents to the view whose content holds it.
 */
#include "platform/ui/UiScrollView.hpp"

#include <algorithm>
#include <functional>

#include "platform/ui/UiElementBox.hpp"
#include "platform/ui/UiFrame.hpp"

namespace platform {

namespace {
float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
}  // namespace

void UiScrollView::set_horizontal_normalized(float h) {
  h_ = clamp01(h);
  apply();
}

void UiScrollView::set_vertical_normalized(float v) {
  v_ = clamp01(v);
  apply();
}

void UiScrollView::set_normalized(Vec2 n) {
  h_ = clamp01(n.x);
  v_ = clamp01(n.y);
  apply();
}

Rect UiScrollView::viewport() const { return ui_frame::box(object(), size); }

Rect UiScrollView::content_bounds(const GameObject& c) const {
  if (content_size.x > 0 && content_size.y > 0) return {content_size * -0.5f, content_size * 0.5f};
  // Boxes are taken relative to the content's position, so moving the content does not change the
  // bounds that the next apply() works from.
  Vec2 origin = c.position().xy();
  bool any = false;
  Rect r{};
  std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
    if (!o.active_in_hierarchy() || o.removing()) return;
    if (auto box = ui_element_box(o)) {
      Rect b{box->min - origin, box->max - origin};
      if (!any) {
        r = b;
        any = true;
      } else {
        r.min = {std::min(r.min.x, b.min.x), std::min(r.min.y, b.min.y)};
        r.max = {std::max(r.max.x, b.max.x), std::max(r.max.y, b.max.y)};
      }
    }
    for (const GameObject* child : o.children()) visit(*child);
  };
  visit(c);
  return r;
}

Vec2 UiScrollView::scroll_range() const {
  GameObject* c = content.try_get();
  if (!c) return {};
  Vec2 extent = content_bounds(*c).size(), view = viewport().size();
  return {std::max(0.0f, extent.x - view.x), std::max(0.0f, extent.y - view.y)};
}

void UiScrollView::apply() const {
  GameObject* c = content.try_get();
  if (!c || c == &object()) return;
  Rect b = content_bounds(*c), view = viewport();
  Vec2 range{std::max(0.0f, b.size().x - view.size().x), std::max(0.0f, b.size().y - view.size().y)};
  Vec3 p = c->position();
  // With a viewport from -2 to 2 and content from -5 to 5, range is 6: h_ 0 gives x = 3 (left ends
  // meet), h_ 1 gives x = -3 (right ends meet).
  if (horizontal) p.x = view.min.x - h_ * range.x - b.min.x;
  if (vertical) {
    // Content shorter than the viewport sits at its top, as lists read.
    p.y = range.y > 0 ? view.min.y - v_ * range.y - b.min.y : view.max.y - b.max.y;
  }
  c->set_position(p);
}

std::optional<Rect> UiScrollView::clip_for(const GameObject& object, const std::vector<UiScrollView*>& views) {
  if (views.empty()) return std::nullopt;
  for (const GameObject* a = &object; a; a = a->parent())
    for (const UiScrollView* v : views)
      if (v->content.id == a->id() && v->content.try_get() == a) return v->viewport();
  return std::nullopt;
}

}  // namespace platform
