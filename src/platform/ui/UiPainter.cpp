// The UI's draw items: images, texts and input fields in scene order, scroll contents
// clipped to their viewports.
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiScrollView.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"

namespace platform {

namespace {

constexpr float kPressedShade = 0.8f;
constexpr float kPlaceholderAlpha = 0.45f;
constexpr double kCaretPeriod = 1.0;  // seconds: caret shown the first half

// Absolute values keep the size positive when an object is mirrored by a negative scale.
Vec2 scaled(Vec2 size, Vec3 scale) { return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)}; }

}  // namespace

// Walks the live elements once and appends an item for each visible one, so the order of the list
// is the drawing order. The clip and scale are worked out per object and shared by its elements.
void UiSystem::paint(DrawList& list) const {
  std::vector<UiScrollView*> views = engine_.scene().live_components<UiScrollView>();
  UiInputField* focused = focused_field();
  double real_time = engine_.clock().real_time();
  // In scene order, so an object's elements come one after another.
  const GameObject* last = nullptr;
  // Stays empty for an object outside scroll contents, which is then drawn unclipped.
  std::optional<Rect> clip;
  bool clip_known = false;
  Vec3 scale;
  for (const UiElement* e : engine_.scene().live_components<UiElement>()) {
    const GameObject& o = e->object();
    if (&o != last) {
      last = &o;
      // The clip is looked up only when an element really draws, so objects with nothing to show
      // skip the search through the scroll views.
      clip_known = false;
      scale = o.lossy_scale();
    }
    auto item_for = [&](DrawItem::Kind kind) {
      if (!clip_known) {
        clip = UiScrollView::clip_for(o, views);
        clip_known = true;
      }
      DrawItem item;
      item.kind = kind;
      item.center = o.position().xy();
      item.rotation = o.rotation();
      item.clip = clip;
      return item;
    };
    if (e->kind == UiElement::Kind::Image) {
      auto* image = static_cast<const UiImage*>(e);
      if (image->shown_picture().empty() || image->color.a <= 0) continue;
      DrawItem item = item_for(DrawItem::Kind::Picture);
      item.picture = image->shown_picture();
      item.size = scaled(image->size, scale);
      item.color = image->color;
      // Only the colour channels darken; alpha is kept, so a pressed image is no more transparent
      // than before.
      if (shows_pressed(o)) {
        item.color.r *= kPressedShade;
        item.color.g *= kPressedShade;
        item.color.b *= kPressedShade;
      }
      list.ui.push_back(std::move(item));
    } else if (e->kind == UiElement::Kind::Text) {
      auto* text = static_cast<const UiText*>(e);
      if (text->text.empty() || text->color.a <= 0) continue;
      DrawItem item = item_for(DrawItem::Kind::Text);
      item.text = text->text;
      // Font size follows the vertical scale alone, while the box scales on both axes.
      item.font_size = text->size * std::fabs(scale.y);
      item.size = scaled(text->box, scale);
      item.align = text->align;
      item.color = text->color;
      list.ui.push_back(std::move(item));
    } else if (e->kind == UiElement::Kind::InputField) {
      auto* field = static_cast<const UiInputField*>(e);
      bool editing = field == focused;
      // Counted from the moment of focus, so the caret appears at once: focused at 10.0 s, it
      // shows at 10.3, is hidden at 10.7 and shows again at 11.2.
      bool caret = editing && std::fmod(real_time - focus_time_, kCaretPeriod) < kCaretPeriod / 2;
      std::string shown = field->text;
      Color color = field->color;
      // The placeholder gives way as soon as editing starts, even while the text is still empty.
      if (shown.empty() && !editing) {
        shown = field->placeholder;
        color.a *= kPlaceholderAlpha;
      }
      if (caret) shown += "|";
      // An empty field being edited draws nothing during the caret's hidden half.
      if (shown.empty()) continue;
      Vec2 box = scaled(field->size, scale);
      DrawItem item = item_for(DrawItem::Kind::Text);
      item.text = std::move(shown);
      // A text_size of 0 derives the font from the box: a box 1 unit high gives 0.6.
      item.font_size = (field->text_size > 0 ? field->text_size * std::fabs(scale.y) : box.y * 0.6f);
      // A margin inside the box, as wide as a fifth of its height.
      item.size = {std::max(0.0f, box.x - box.y * 0.4f), box.y};
      item.align = TextAlign::Left;
      item.color = color;
      list.ui.push_back(std::move(item));
    }
  }
}

}  // namespace platform
