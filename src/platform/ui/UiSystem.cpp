/*
 * Routes pointer and text input to the UI elements of the scene. A press picks the topmost object
 * that takes it and the object that would receive a drag; later moves either become a drag or
 * leave the press to end as a click or a focus on release. Text events are queued and reach the
 * focused field in the Input phase, while the Late phase places scroll contents. Pressed object,
 * drag receiver and focus are kept as ids and looked up again, because handlers may remove objects
 * in between.
 */
#include "platform/ui/UiSystem.hpp"

#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiElementBox.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiKeyboard.hpp"
#include "platform/ui/UiScrollView.hpp"

namespace platform {

namespace {

bool box_contains(const std::optional<Rect>& box, Vec2 p) { return box && box->contains(p); }

// Whether one of the object's elements takes a press at p.
bool takes_press(const GameObject& o, Vec2 p) {
  // Counts elements that are not live as well; an object without UI elements never reaches the
  // drag handler test below.
  bool has_ui = false;
  for (auto& c : o.components()) {
    auto* e = dynamic_cast<const UiElement*>(c.get());
    if (!e) continue;
    has_ui = true;
    if (!e->live()) continue;
    switch (e->kind) {
      case UiElement::Kind::Button:
        if (box_contains(ui_hit_box(o, static_cast<const UiButton*>(e)->size), p)) return true;
        break;
      case UiElement::Kind::InputField:
        if (ui_frame::box(o, static_cast<const UiInputField*>(e)->size).contains(p)) return true;
        break;
      case UiElement::Kind::ScrollView:
        if (static_cast<const UiScrollView*>(e)->viewport().contains(p)) return true;
        break;
      case UiElement::Kind::DragEvents:
        if (box_contains(ui_hit_box(o, static_cast<const UiDragEvents*>(e)->size), p)) return true;
        break;
      case UiElement::Kind::Image: {
        auto* i = static_cast<const UiImage*>(e);
        // Images let presses through unless they are told to block, so decoration does not cover a
        // button beneath it.
        if (i->blocks_pointer && ui_frame::box(o, i->size).contains(p)) return true;
        break;
      }
      case UiElement::Kind::Text: break;
    }
  }
  if (!has_ui) return false;
  // A behaviour hearing drags takes presses on its object's UI box.
  for (auto& c : o.components())
    if (c->live() && dynamic_cast<const UiDragHandler*>(c.get())) return box_contains(ui_element_box(o), p);
  return false;
}

// Decides who gets a drag, not who is hit: a live scroll view, drag events component or drag
// handler is enough, wherever the pointer is.
bool receives_drags(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->live()) continue;
    if (auto* e = dynamic_cast<const UiElement*>(c.get())) {
      if (e->kind == UiElement::Kind::ScrollView || e->kind == UiElement::Kind::DragEvents) return true;
    } else if (dynamic_cast<const UiDragHandler*>(c.get())) {
      return true;
    }
  }
  return false;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

// Only queued here, so text typed between steps is applied in order in the next Input phase.
void UiSystem::text_input(std::string utf8) { queue_.push_back({TextEvent::Kind::Text, std::move(utf8)}); }
void UiSystem::key_backspace() { queue_.push_back({TextEvent::Kind::Backspace, {}}); }
void UiSystem::key_enter() { queue_.push_back({TextEvent::Kind::Enter, {}}); }

// Editability is checked on each call, so a field that is disabled or removed stops counting as
// focused at once, even while focused_ still holds its id.
UiInputField* UiSystem::focused_field() const {
  auto* f = dynamic_cast<UiInputField*>(engine_.scene().get(focused_));
  return f && f->editable() ? f : nullptr;
}

bool UiSystem::wants_text_input() const { return focused_field() != nullptr; }

bool UiSystem::keyboard_shown() const {
  for (UiKeyboard* k : engine_.scene().live_components<UiKeyboard>())
    if (k->shown()) return true;
  return false;
}

std::optional<Rect> UiSystem::editing_box() const {
  UiInputField* f = focused_field();
  if (!f) return std::nullopt;
  return ui_frame::box(f->object(), f->size);
}

void UiSystem::focus(UiInputField& field) {
  if (focused_field() == &field) return;
  // The old field's end handler runs first and may change the new one, which is why editability is
  // tested after it.
  end_edit();
  if (!field.editable()) return;
  focused_ = field.id();
  focus_time_ = engine_.clock().real_time();
}

void UiSystem::end_edit() {
  UiInputField* f = focused_field();
  // Cleared before the handler runs, so the handler can focus another field and a nested
  // end_edit() does not report the same edit twice.
  focused_ = {};
  if (!f) return;
  // The binding is copied so that the field's text can be passed as its argument without altering
  // the stored one.
  Binding b = f->on_end_edit;
  b.arg = f->text;
  b.invoke(engine_);
}

void UiSystem::changed(UiInputField& field) {
  Binding b = field.on_value_changed;
  b.arg = field.text;
  b.invoke(engine_);
}

void UiSystem::handle(const TextEvent& e) {
  // Looked up for each event: with "a", enter and "b" queued, "b" is dropped unless the end
  // handler has focused another field.
  UiInputField* f = focused_field();
  if (!f) return;
  switch (e.kind) {
    case TextEvent::Kind::Text:
      if (f->append(e.text)) changed(*f);
      break;
    case TextEvent::Kind::Backspace:
      if (f->erase_last()) changed(*f);
      break;
    case TextEvent::Kind::Enter: end_edit(); break;
  }
}

GameObject* UiSystem::pressed_object() const { return engine_.scene().get(pressed_); }

// The shade follows the pointer: it goes when the pointer slides off the button, returns when it
// slides back, and ends once a drag begins.
bool UiSystem::shows_pressed(const GameObject& object) const {
  if (dragging_ || object.id() != pressed_) return false;
  auto* b = object.get<UiButton>();
  return b && b->clickable() && box_contains(ui_hit_box(object, b->size), pointer_);
}

GameObject* UiSystem::target_at(Vec2 p) const {
  std::vector<UiScrollView*> views = engine_.scene().live_components<UiScrollView>();
  GameObject* best = nullptr;
  // Later in scene order is drawn on top: the last hit wins.
  engine_.scene().for_each([&](GameObject& o) {
    if (!o.active_in_hierarchy() || !takes_press(o, p)) return;
    // A part scrolled out of its viewport is not drawn, so it must not take presses either.
    if (auto clip = UiScrollView::clip_for(o, views); clip && !clip->contains(p)) return;
    best = &o;
  });
  return best;
}

// Climbs from the pressed object to the nearest receiver, so dragging on a button inside scroll
// content scrolls the view.
GameObject* UiSystem::drag_receiver(GameObject& target) const {
  std::vector<UiScrollView*> views = engine_.scene().live_components<UiScrollView>();
  for (GameObject* o = &target; o; o = o->parent()) {
    if (receives_drags(*o)) return o;
    // A content placed outside its scroll view still scrolls it.
    for (UiScrollView* v : views)
      if (v->content.try_get() == o) return &v->object();
  }
  return nullptr;
}

// Returns whether the UI took the press.
bool UiSystem::pointer_press(Vec2 world) {
  reset_press();
  Vec2 p = ui_frame::from_world(engine_, world);
  pointer_ = p;
  GameObject* target = target_at(p);
  // The in-game keyboard's keys type into the edited field: they never end the edit.
  bool key = target && target->get<UiKey>();
  // Pressing the edited field itself keeps the edit going; a press elsewhere, or on nothing, ends
  // it before the new target is recorded.
  if (UiInputField* f = focused_field(); f && target != &f->object() && !key) {
    // Its handler may change the UI: look again.
    end_edit();
    target = target_at(p);
  }
  if (!target) return false;
  pressed_ = target->id();
  press_point_ = p;
  if (GameObject* r = drag_receiver(*target)) receiver_ = r->id();
  return true;
}

void UiSystem::pointer_drag(Vec2 world) {
  Vec2 p = ui_frame::from_world(engine_, world);
  Vec2 delta = p - pointer_;
  // Updated even when nothing receives drags, since shows_pressed() relies on it.
  pointer_ = p;
  GameObject* receiver = engine_.scene().get(receiver_);
  if (!receiver) return;
  if (!dragging_) {
    Vec2 d = p - press_point_;
    // Small movements stay a click; the receiver hears nothing until the pointer is this far from
    // the press point.
    if (std::sqrt(d.x * d.x + d.y * d.y) < kDragThreshold) return;
    dragging_ = true;
    // The first step covers the whole way from the press point, so the movement spent on reaching
    // the threshold is not lost.
    drag_pointer_ = {p, press_point_, p - press_point_};
    ObjectId id = receiver->id();
    begin_drag(*receiver);
    // The move that began the drag is also its first step.
    receiver = engine_.scene().get(id);
    // A handler of the start may have removed the receiver or cancelled the press, so both are
    // checked again.
    if (receiver && dragging_) drag_to(*receiver);
    return;
  }
  if (delta == Vec2{}) return;
  drag_pointer_ = {p, press_point_, delta};
  drag_to(*receiver);
}

void UiSystem::pointer_release(Vec2 world) {
  Vec2 p = ui_frame::from_world(engine_, world);
  pointer_ = p;
  // A press that became a drag ends here and never clicks.
  if (dragging_) {
    drag_pointer_ = {p, press_point_, {}};
    if (GameObject* r = engine_.scene().get(receiver_)) end_drag(*r);
    reset_press();
    return;
  }
  GameObject* target = pressed_object();
  // The press is forgotten before the handlers below run, so they may start from a clean state;
  // the target was fetched first for that reason.
  reset_press();
  if (!target || !target->active_in_hierarchy()) return;
  // Released over the pressed element, inside its viewport if it scrolls.
  if (auto clip = UiScrollView::clip_for(*target, engine_.scene().live_components<UiScrollView>());
      clip && !clip->contains(p))
    return;
  // The button is tried first; an input field on the same object gets focus only if the button
  // does not take the release.
  if (auto* b = target->get<UiButton>(); b && b->clickable() && box_contains(ui_hit_box(*target, b->size), p)) {
    b->on_click.invoke(engine_);
  } else if (auto* f = target->get<UiInputField>(); f && f->editable() && ui_frame::box(*target, f->size).contains(p)) {
    focus(*f);
  }
}

void UiSystem::pointer_cancel() { reset_press(); }

void UiSystem::reset_press() {
  pressed_ = {};
  receiver_ = {};
  dragging_ = false;
}

template <class Hook>
void UiSystem::call_handlers(GameObject& receiver, const char* op, Hook hook) {
  // Ids, not pointers: a handler may remove its neighbours.
  std::vector<ComponentId> ids;
  for (auto& c : receiver.components())
    if (c->live() && dynamic_cast<UiDragHandler*>(c.get())) ids.push_back(c->id());
  for (ComponentId id : ids) {
    // Each handler is looked up again just before its call, and skipped if an earlier one removed
    // or disabled it.
    Component* c = engine_.scene().get(id);
    if (c && c->live()) engine_.guard(c, op, [&] { hook(*dynamic_cast<UiDragHandler*>(c)); });
  }
}

void UiSystem::begin_drag(GameObject& receiver) {
  ObjectId id = receiver.id();
  // Remembers where the content stood, as drag_to() works from this start and the total movement
  // rather than adding up small steps.
  if (auto* s = receiver.get<UiScrollView>(); s && s->live()) scroll_start_ = s->normalized();
  if (auto* d = receiver.get<UiDragEvents>(); d && d->live()) d->on_begin_drag.invoke(engine_);
  if (GameObject* r = engine_.scene().get(id))
    call_handlers(*r, "on_begin_drag", [this](UiDragHandler& h) { h.on_begin_drag(drag_pointer_); });
}

void UiSystem::drag_to(GameObject& receiver) {
  ObjectId id = receiver.id();
  if (auto* s = receiver.get<UiScrollView>(); s && s->live()) {
    // Content follows the finger: moving right shows more of the left.
    Vec2 range = s->scroll_range();
    Vec2 moved = drag_pointer_.position - press_point_;
    Vec2 n = scroll_start_;
    // With a range of 10, a start of 0.5 and the finger 2 to the right, the position becomes 0.5 -
    // 0.2 = 0.3. The range test also avoids dividing by zero when the content fits.
    if (s->horizontal && range.x > 0) n.x -= moved.x / range.x;
    if (s->vertical && range.y > 0) n.y -= moved.y / range.y;
    s->set_normalized(n);
    // Past an end the start shifts, so turning back scrolls at once.
    Vec2 back = s->normalized();
    // From a start of 0.1, moving 2 over a range of 10 gives -0.1, clamped to 0, and the start
    // becomes 0.2. Coming back to 1 then gives 0.1 at once, where the old start would still give
    // 0.
    if (s->horizontal && range.x > 0) scroll_start_.x = back.x + moved.x / range.x;
    if (s->vertical && range.y > 0) scroll_start_.y = back.y + moved.y / range.y;
  }
  if (auto* d = receiver.get<UiDragEvents>(); d && d->live()) d->on_drag.invoke(engine_);
  if (GameObject* r = engine_.scene().get(id))
    call_handlers(*r, "on_ui_drag", [this](UiDragHandler& h) { h.on_ui_drag(drag_pointer_); });
}

void UiSystem::end_drag(GameObject& receiver) {
  ObjectId id = receiver.id();
  if (auto* d = receiver.get<UiDragEvents>(); d && d->live()) d->on_end_drag.invoke(engine_);
  if (GameObject* r = engine_.scene().get(id))
    call_handlers(*r, "on_end_drag", [this](UiDragHandler& h) { h.on_end_drag(drag_pointer_); });
}

void UiSystem::apply_scroll_views() {
  for (UiScrollView* s : engine_.scene().live_components<UiScrollView>()) s->apply();
}

void UiSystem::step(Phase phase) {
  if (phase == Phase::Input) {
    std::vector<TextEvent> events;
    // Swapping empties the queue first, so text queued by a handler waits for the next Input phase
    // instead of changing the list being walked.
    events.swap(queue_);
    for (const TextEvent& e : events) handle(e);
    // A field disabled, hidden or removed while edited stops silently.
    if (!focused_field()) focused_ = {};
  } else if (phase == Phase::Late) {
    apply_scroll_views();
  }
}

// Drops the press, the focus and queued text without calling end handlers, so nothing from the old
// scene carries over.
void UiSystem::on_scene_unloading() {
  reset_press();
  focused_ = {};
  queue_.clear();
}

// Places the contents at their loaded positions without waiting for the first Late phase.
void UiSystem::on_scene_loaded() { apply_scroll_views(); }

}  // namespace platform
