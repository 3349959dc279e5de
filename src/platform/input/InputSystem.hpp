// Pointer, touches and the back key. Front ends feed raw events in world units; the
// system dispatches press, drag (every frame while held) and release to behaviours
// of the topmost enabled collider under the pointer, UI first, in the Input phase.
#pragma once
#include <vector>

#include "platform/app/System.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectId.hpp"

namespace platform {

class Engine;

struct Touch {
  int finger = 0;
  Vec2 world;
  bool down = false;
};

class InputSystem : public System {
 public:
  explicit InputSystem(Engine& engine);

  // Fed by front ends and tests; events are queued and handled in the next Input phase.
  // Finger 0 is the mouse (or the first touch).
  void pointer_down(int finger, Vec2 world);
  void pointer_move(int finger, Vec2 world);
  void pointer_up(int finger, Vec2 world);
  void set_back_key(bool held);

  // Read by the game.
  Vec2 pointer_world() const { return pointer_; }
  bool pointer_held() const;
  bool back_key_held() const { return back_held_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool v) { cursor_visible_ = v; }

  void step(Phase phase) override;
  void on_object_removed(GameObject& object) override;
  void on_scene_unloading() override;

 private:
  struct Event {
    enum class Kind { Down, Move, Up } kind;
    int finger;
    Vec2 world;
  };
  void handle(const Event& e);

  Engine& engine_;
  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  Vec2 pointer_;
  bool back_held_ = false;
  bool cursor_visible_ = true;
  ObjectId pressed_;  // object that took the press of finger 0
  bool ui_pressed_ = false;
};

}  // namespace platform
