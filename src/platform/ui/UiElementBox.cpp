/*
 * Picks the one rectangle that stands for a UI object, trying its sized elements in a fixed order
 * and leaving scale and position to ui_frame::box. Hit tests go through the second function, which
 * prefers an element's own size.
 */
#include "platform/ui/UiElementBox.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiScrollView.hpp"
#include "platform/ui/UiText.hpp"

namespace platform {

namespace {
// Both sides must be non-zero, so {3, 0} counts as no size at all.
bool sized(Vec2 s) { return s.x != 0 && s.y != 0; }
}  // namespace

// The first sized element wins: an object with a 2 x 1 image and a 3 x 3 button gets the 2 x 1
// box.
std::optional<Rect> ui_element_box(const GameObject& o) {
  if (auto* i = o.get<UiImage>(); i && sized(i->size)) return ui_frame::box(o, i->size);
  if (auto* f = o.get<UiInputField>(); f && sized(f->size)) return ui_frame::box(o, f->size);
  if (auto* b = o.get<UiButton>(); b && sized(b->size)) return ui_frame::box(o, b->size);
  if (auto* s = o.get<UiScrollView>(); s && sized(s->size)) return ui_frame::box(o, s->size);
  if (auto* t = o.get<UiText>(); t && sized(t->box)) return ui_frame::box(o, t->box);
  return std::nullopt;
}

std::optional<Rect> ui_hit_box(const GameObject& o, Vec2 own_size) {
  if (sized(own_size)) return ui_frame::box(o, own_size);
  return ui_element_box(o);
}

}  // namespace platform
