// Fluent tweens: one value of one object (position, scale, rotation, opacity) glides
// to an end value over game seconds. Start values are read when the tween starts
// (after its delay). A tween holds its target by id: a removed target (or sprite, for
// a fade) ends its tweens without callbacks.
//
//   tween::move_x(obj, 4.3f, 1.0f).ease(Ease::InOutBack).delay(2.0f).on_complete([this] { Next(); });
#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"

namespace platform {

class Engine;
class GameObject;
class TweenSystem;

namespace tween {

// None: once. Loop: restart from the start value after each cycle. PingPong: forward,
// then backward. Looping tweens never complete.
enum class Loop { None, Loop, PingPong };

// A handle to one tween for setting it up; harmless once the tween has ended.
class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(TweenSystem* system, uint64_t serial) : system_(system), serial_(serial) {}

  TweenRef& ease(Ease e);
  // Seconds of game time before the tween starts (and reads its start value).
  TweenRef& delay(float seconds);
  // Runs once, in the tween update of the frame the end value is reached, inside the
  // engine's fault boundary; never for a killed tween or a removed target.
  TweenRef& on_complete(std::function<void()> fn);
  TweenRef& loop(Loop mode);
  // Still running (or waiting for its delay).
  bool active() const;

 private:
  TweenSystem* system_ = nullptr;
  uint64_t serial_ = 0;
};

// Durations in seconds; positions in world units; a duration of 0 sets the value at
// once and completes at the next tween update.
TweenRef move(GameObject& o, Vec3 to, float seconds);  // world position
TweenRef move_x(GameObject& o, float x, float seconds);
TweenRef move_y(GameObject& o, float y, float seconds);
TweenRef move_local(GameObject& o, Vec3 to, float seconds);  // in the parent's coordinates
TweenRef move_local_x(GameObject& o, float x, float seconds);
TweenRef move_local_y(GameObject& o, float y, float seconds);
TweenRef scale(GameObject& o, Vec3 to, float seconds);  // local scale, all axes
TweenRef scale_y(GameObject& o, float y, float seconds);
// Degrees about z, added to the rotation the object has when the tween starts.
TweenRef rotate(GameObject& o, float degrees, float seconds);
// Arcs of the given height (world units) above the straight line, ending at to.
TweenRef jump(GameObject& o, Vec3 to, float height, int jumps, float seconds);
TweenRef jump_local(GameObject& o, Vec3 to, float height, int jumps, float seconds);
// The opacity of the object's Sprite; throws Missing when it has none.
TweenRef fade(GameObject& o, float alpha, float seconds);

// Stops the object's tweens where they are, without callbacks.
void kill(GameObject& o);
// Stops every tween, without callbacks.
void kill_all(Engine& e);
bool is_tweening(const GameObject& o);

}  // namespace tween
}  // namespace platform
