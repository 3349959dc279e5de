// Pointer, touches and the back key. Front ends feed raw events in world units; the
// system dispatches press, drag (every frame while held) and release to behaviours
// of the topmost enabled collider under the pointer, UI first, in the Input phase.
// A press outside the design frame reaches nothing. A back key still held when a
// scene ends is not seen by the next scene until it is let go.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectId.hpp"

namespace platform {

class Engine;
class GameObject;
class PointerLayer;

struct Touch {
  int finger = 0;
  Vec2 world;
  bool down = false;   // held; touches() lists held fingers only
  bool began = false;  // went down in this frame's Input phase
  Vec2 delta;          // world units moved since the previous Input phase
  // Screen pixels when the front end gives them, else the world position.
  Vec2 screen;
  Vec2 screen_delta;
};

class InputSystem : public System {
 public:
  explicit InputSystem(Engine& engine);

  // Fed by front ends and tests; events are queued and handled in the next Input phase.
  // Finger 0 is the mouse (or the first touch). A move of finger 0 without a press
  // only moves the pointer.
  void pointer_down(int finger, Vec2 world);
  void pointer_move(int finger, Vec2 world);
  void pointer_up(int finger, Vec2 world);
  // The same with the screen position in pixels (pinch gestures measure pixels).
  void pointer_down(int finger, Vec2 world, Vec2 screen);
  void pointer_move(int finger, Vec2 world, Vec2 screen);
  void pointer_up(int finger, Vec2 world, Vec2 screen);
  // Polled as held, not as a press.
  void set_back_key(bool held);
  // The current hold of the back key was used up (it closed an overlay): the game sees
  // it as not held until it is let go.
  void spend_back_key();

  // Read by the game.
  Vec2 pointer_world() const { return pointer_; }
  // Screen pixels of finger 0 when the front end gives them, else its world position.
  Vec2 pointer_screen() const { return pointer_screen_; }
  bool pointer_held() const;
  // Presses of finger 0 so far: a press and release within one frame still counts.
  uint64_t press_count() const { return presses_; }
  // Held, and pressed since the current scene began: a press leaves one screen only.
  bool back_key_held() const { return back_held_ && !back_carried_; }
  // Inside the design frame of the main camera's view.
  bool in_frame(Vec2 world) const;
  // Fingers down now, in the order they went down.
  const std::vector<Touch>& touches() const { return touches_; }
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool v) { cursor_visible_ = v; }

  // The object whose behaviours took the current press of finger 0; null when none
  // (or the UI took it).
  GameObject* pressed_object() const;
  // The topmost active object with an enabled collider containing the world point,
  // ignoring the UI; null when none.
  GameObject* object_at(Vec2 world) const;
  // The UI layer asked first on every press; null: none. Not owned.
  void set_ui_layer(PointerLayer* layer) { ui_layer_ = layer; }

  void step(Phase phase) override;
  void on_object_removed(GameObject& object) override;
  void on_scene_unloading() override;

 private:
  struct Event {
    enum class Kind { Down, Move, Up } kind;
    int finger;
    Vec2 world;
    Vec2 screen;
  };
  void handle(const Event& e);
  void press(Vec2 world);
  void release();
  void drag();
  void clear_press();
  void track_touch(const Event& e);
  template <class Hook>
  void call_pressed(const char* op, Hook hook);

  Engine& engine_;
  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  Vec2 pointer_;
  Vec2 pointer_screen_;
  bool back_held_ = false;
  // Held across the last scene change or used up by an overlay, not yet let go.
  bool back_carried_ = false;
  bool cursor_visible_ = true;
  bool held_ = false;  // finger 0 down
  uint64_t presses_ = 0;
  bool pressed_this_frame_ = false;
  ObjectId pressed_;  // object that took the press of finger 0
  std::vector<ComponentId> pressed_behaviours_;
  bool ui_pressed_ = false;
  PointerLayer* ui_layer_ = nullptr;
};

}  // namespace platform
