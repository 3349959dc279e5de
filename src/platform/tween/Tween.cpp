/*
 * Thin front end that packs each fluent call into TweenParams and hands it to the engine's
 * TweenSystem. The system returns a TweenRef holding its own address and a serial number, and the
 * setters pass their values back under that serial. No tween state lives here, so a handle can be
 * copied freely but must not be used after the system is gone.
 */
#include "platform/tween/Tween.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace platform::tween {

namespace {

using Channel = TweenParams::Channel;

TweenSystem& system_of(const GameObject& o) { return o.scene().engine().system<TweenSystem>(); }

// Shared by the channels other than jumps. Components of `to` outside `axes` are ignored for
// positions and scales, which is why move_x can pass zeros for y and z.
TweenRef start(GameObject& o, Channel channel, uint8_t axes, Vec3 to, float seconds) {
  TweenParams params;
  params.channel = channel;
  params.axes = axes;
  params.to = to;
  params.seconds = seconds;
  return system_of(o).start(o, params);
}

// Sets no axes: the jump channels write the whole position without a mask.
TweenRef start_jump(GameObject& o, Channel channel, Vec3 to, float height, int jumps, float seconds) {
  TweenParams params;
  params.channel = channel;
  params.to = to;
  params.height = height;
  params.jumps = jumps;
  params.seconds = seconds;
  return system_of(o).start(o, params);
}

}  // namespace

// The setters do nothing on an empty handle, so chaining works even when a start failed. The tween
// is looked up by serial on each call, because the system's storage may move as tweens are added.
TweenRef& TweenRef::ease(Ease e) {
  if (system_) system_->set_ease(serial_, e);
  return *this;
}

// Counted from the moment the tween was created, not from this call.
TweenRef& TweenRef::delay(float seconds) {
  if (system_) system_->set_delay(serial_, seconds);
  return *this;
}

TweenRef& TweenRef::on_complete(std::function<void()> fn) {
  if (system_) system_->set_on_complete(serial_, std::move(fn));
  return *this;
}

TweenRef& TweenRef::loop(Loop mode) {
  if (system_) system_->set_loop(serial_, mode);
  return *this;
}

bool TweenRef::active() const { return system_ && system_->running(serial_); }

TweenRef move(GameObject& o, Vec3 to, float seconds) {
  return start(o, Channel::Position, TweenParams::kAll, to, seconds);
}
TweenRef move_x(GameObject& o, float x, float seconds) {
  return start(o, Channel::Position, TweenParams::kX, {x, 0, 0}, seconds);
}
TweenRef move_y(GameObject& o, float y, float seconds) {
  return start(o, Channel::Position, TweenParams::kY, {0, y, 0}, seconds);
}
TweenRef move_local(GameObject& o, Vec3 to, float seconds) {
  return start(o, Channel::LocalPosition, TweenParams::kAll, to, seconds);
}
TweenRef move_local_x(GameObject& o, float x, float seconds) {
  return start(o, Channel::LocalPosition, TweenParams::kX, {x, 0, 0}, seconds);
}
TweenRef move_local_y(GameObject& o, float y, float seconds) {
  return start(o, Channel::LocalPosition, TweenParams::kY, {0, y, 0}, seconds);
}
TweenRef scale(GameObject& o, Vec3 to, float seconds) {
  return start(o, Channel::Scale, TweenParams::kAll, to, seconds);
}
TweenRef scale_y(GameObject& o, float y, float seconds) {
  return start(o, Channel::Scale, TweenParams::kY, {0, y, 0}, seconds);
}
// Rotation is one number and travels in x, as opacity does in fade().
TweenRef rotate(GameObject& o, float degrees, float seconds) {
  return start(o, Channel::RotateBy, TweenParams::kAll, {degrees, 0, 0}, seconds);
}
TweenRef jump(GameObject& o, Vec3 to, float height, int jumps, float seconds) {
  return start_jump(o, Channel::Jump, to, height, jumps, seconds);
}
TweenRef jump_local(GameObject& o, Vec3 to, float height, int jumps, float seconds) {
  return start_jump(o, Channel::JumpLocal, to, height, jumps, seconds);
}
// Throws from within start() before a tween is stored if the object has no Sprite.
TweenRef fade(GameObject& o, float alpha, float seconds) {
  return start(o, Channel::Fade, TweenParams::kAll, {alpha, 0, 0}, seconds);
}

// Marks the object's tweens as dead by id; their handles go inactive at once.
void kill(GameObject& o) { system_of(o).kill(o.id()); }
void kill_all(Engine& e) { e.system<TweenSystem>().kill_all(); }
bool is_tweening(const GameObject& o) { return system_of(o).is_tweening(o.id()); }

}  // namespace platform::tween
