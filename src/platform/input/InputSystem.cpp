// Dispatch of finger 0 to colliders (UI first), touches and the back key.
#include "platform/input/InputSystem.hpp"

#include <algorithm>
#include <climits>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/input/PointerLayer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/ScreenFit.hpp"
#include "platform/render/Sprite.hpp"

namespace platform {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {}

// Without a separate screen position the world point is used for both, so screen deltas then come
// out in world units.
void InputSystem::pointer_down(int finger, Vec2 world) { pointer_down(finger, world, world); }
void InputSystem::pointer_move(int finger, Vec2 world) { pointer_move(finger, world, world); }
void InputSystem::pointer_up(int finger, Vec2 world) { pointer_up(finger, world, world); }
// Events are only queued here; step() applies them in order of arrival during the Input phase.
void InputSystem::pointer_down(int finger, Vec2 world, Vec2 screen) {
  queue_.push_back({Event::Kind::Down, finger, world, screen});
}
void InputSystem::pointer_move(int finger, Vec2 world, Vec2 screen) {
  queue_.push_back({Event::Kind::Move, finger, world, screen});
}
void InputSystem::pointer_up(int finger, Vec2 world, Vec2 screen) {
  queue_.push_back({Event::Kind::Up, finger, world, screen});
}
void InputSystem::set_back_key(bool held) {
  back_held_ = held;
  if (!held) back_carried_ = false;
}
// Marks the key as carried only if it is down now; the mark stays until set_back_key(false) clears
// it.
void InputSystem::spend_back_key() { back_carried_ = back_held_; }
bool InputSystem::pointer_held() const { return held_; }

GameObject* InputSystem::pressed_object() const { return engine_.scene().get(pressed_); }

bool InputSystem::in_frame(Vec2 world) const {
  return ScreenFit::frame_world(Camera::main_view(engine_)).contains(world);
}

// Returns the hit with the highest sprite order, or null. A collider without a sprite counts as
// order 0. Hits with orders 2, 5 and 5 give the third.
GameObject* InputSystem::object_at(Vec2 world) const {
  GameObject* best = nullptr;
  int best_order = INT_MIN;
  // Scene order is draw order among equal sprite orders: a later hit replaces an earlier one.
  for (BoxCollider* c : engine_.scene().live_components<BoxCollider>()) {
    if (!c->world_rect().contains(world)) continue;
    const Sprite* s = c->object().get<Sprite>();
    int order = s ? s->order : 0;
    if (order >= best_order) {
      best = &c->object();
      best_order = order;
    }
  }
  return best;
}

void InputSystem::step(Phase phase) {
  if (phase != Phase::Input) return;
  // Deltas cover one frame, so they are cleared before the new events add to them. A finger that
  // did not move then reads as zero.
  for (auto& t : touches_) {
    t.began = false;
    t.delta = {};
    t.screen_delta = {};
  }
  pressed_this_frame_ = false;
  // Events queued by the hooks themselves wait for the next frame.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) handle(e);
  // A held press drags on every frame after the one it began in, even when the pointer has not
  // moved.
  if (held_ && !pressed_this_frame_) drag();
}

void InputSystem::track_touch(const Event& e) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger == e.finger; });
  switch (e.kind) {
    case Event::Kind::Down:
      // A second Down for a known finger only updates its position, which keeps one entry per
      // finger.
      if (it == touches_.end()) {
        touches_.push_back({e.finger, e.world, true, true, {}, e.screen, {}});
      } else {
        it->world = e.world;
        it->screen = e.screen;
      }
      break;
    case Event::Kind::Move:
      if (it != touches_.end()) {
        // Several moves in one frame add up: from x 1 to 3 and then 4 gives a delta of 3.
        it->delta = it->delta + (e.world - it->world);
        it->screen_delta = it->screen_delta + (e.screen - it->screen);
        it->world = e.world;
        it->screen = e.screen;
      }
      break;
    case Event::Kind::Up:
      if (it != touches_.end()) touches_.erase(it);
      break;
  }
}

void InputSystem::handle(const Event& e) {
  track_touch(e);
  // Other fingers only update touches_; the pointer and all presses belong to finger 0.
  if (e.finger != 0) return;
  pointer_ = e.world;
  pointer_screen_ = e.screen;
  switch (e.kind) {
    case Event::Kind::Down:
      if (held_) return;  // a second down without an up: keep the first press
      held_ = true;
      // Counted before any target is looked for, so a press on empty space or outside the frame
      // counts too.
      ++presses_;
      pressed_this_frame_ = true;
      press(e.world);
      break;
    case Event::Kind::Move: break;
    case Event::Kind::Up:
      if (!held_) return;
      // Runs before held_ drops, so on_release hooks still see the pointer as held.
      release();
      held_ = false;
      break;
  }
}

template <class Hook>
void InputSystem::call_pressed(const char* op, Hook hook) {
  // Ids, not pointers: a hook may remove its neighbours.
  for (ComponentId id : pressed_behaviours_) {
    auto* b = dynamic_cast<Behaviour*>(engine_.scene().get(id));
    // live() is asked again before each hook, so a behaviour switched off since the press gets no
    // drag or release. Each hook has its own guard, so a Missing in one does not stop the next.
    if (b && b->live()) engine_.guard(b, op, [&] { hook(*b); });
  }
}

void InputSystem::press(Vec2 world) {
  clear_press();
  // Only the design frame takes presses: the bleed around it is scenery. Nothing takes
  // them while the turn picture stands in for the game.
  if (!in_frame(world)) return;
  if (auto* render = engine_.try_system<RenderSystem>(); render && render->asks_to_turn()) return;
  // A press the UI takes never reaches the colliders, and ui_pressed_ sends its drags and its
  // release to the same layer.
  if (ui_layer_ && ui_layer_->pointer_press(world)) {
    ui_pressed_ = true;
    return;
  }
  GameObject* target = object_at(world);
  if (!target) return;
  pressed_ = target->id();
  // The list is fixed at the press: drag and release go to these behaviours, wherever the pointer
  // moves meanwhile.
  for (auto& c : target->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live()) pressed_behaviours_.push_back(b->id());
  call_pressed("on_press", [](Behaviour& b) { b.on_press(); });
}

void InputSystem::drag() {
  if (ui_pressed_) {
    if (ui_layer_) ui_layer_->pointer_drag(pointer_);
    return;
  }
  if (!pressed_object()) return;
  call_pressed("on_drag", [](Behaviour& b) { b.on_drag(); });
}

void InputSystem::release() {
  if (ui_pressed_) {
    ui_pressed_ = false;
    if (ui_layer_) ui_layer_->pointer_release(pointer_);
    return;
  }
  if (pressed_object()) call_pressed("on_release", [](Behaviour& b) { b.on_release(); });
  clear_press();
}

void InputSystem::clear_press() {
  pressed_ = {};
  pressed_behaviours_.clear();
}

void InputSystem::on_object_removed(GameObject& object) {
  // The press ends without on_release. held_ stays set, so nothing else is pressed until the
  // finger lifts and comes down again.
  if (object.id() == pressed_) clear_press();
}

void InputSystem::on_scene_unloading() {
  // The layer has to hear of the cancel while ui_pressed_ is still set. Afterwards the coming Up
  // finds nothing pressed and calls no hook.
  if (ui_pressed_ && ui_layer_) ui_layer_->pointer_cancel();
  ui_pressed_ = false;
  clear_press();
  // The finger is still down: no press until it lifts and comes down again. The same
  // for the back key.
  if (back_held_) back_carried_ = true;
}

}  // namespace platform
