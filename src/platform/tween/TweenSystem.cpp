/*
 * Moves object values over game time and runs completion callbacks. The start method stores a
 * Tween in tweens_ and hands out its serial, which the setters use to find it again. Each step
 * works out a tween's local time, calls begin once the delay is over and writes the eased value
 * through apply. Callbacks run after that loop, through the indexes in finished_, so entries are
 * only marked dead until compact erases them at the end.
 */
#include "platform/tween/TweenSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"

namespace platform {

namespace {

// Frame times are sums of doubles: a tween of 1 s must end on frame 60, not 61.
constexpr double kTimeEpsilon = 1e-6;

using Channel = TweenParams::Channel;

Vec3 masked(Vec3 base, Vec3 value, uint8_t axes) {
  if (axes & TweenParams::kX) base.x = value.x;
  if (axes & TweenParams::kY) base.y = value.y;
  if (axes & TweenParams::kZ) base.z = value.z;
  return base;
}

}  // namespace

tween::TweenRef TweenSystem::start(GameObject& target, const TweenParams& params) {
  // Marks the losers instead of erasing them, as a callback may call this while finished_ still
  // holds indexes. A move_to on x leaves one on y running.
  if (params.group != 0)
    for (auto& other : tweens_)
      if (other.target == target.id() && other.params.group == params.group && (other.params.axes & params.axes))
        other.dead = true;
  Tween t;
  t.serial = next_serial_++;
  t.target = target.id();
  t.params = params;
  t.created = engine_.clock().time();
  if (params.channel == Channel::Fade) t.sprite = target.need<Sprite>().id();
  tweens_.push_back(std::move(t));
  Tween& added = tweens_.back();
  // The end value is written now but completion waits for the next step, so the caller can still
  // attach on_complete.
  if (params.seconds <= 0 && params.speed <= 0) {
    begin(added, target);
    apply_end(added, target);
    added.instant_applied = true;
  }
  return tween::TweenRef(this, added.serial);
}

// Also null once the end is reached, so later calls to the setters do nothing.
TweenSystem::Tween* TweenSystem::find(uint64_t serial) {
  // The tween being set up is almost always the newest one.
  for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
    if (it->serial == serial) return it->dead || it->completing ? nullptr : &*it;
  return nullptr;
}

const TweenSystem::Tween* TweenSystem::find(uint64_t serial) const {
  return const_cast<TweenSystem*>(this)->find(serial);
}

void TweenSystem::set_ease(uint64_t serial, tween::Ease e) {
  if (Tween* t = find(serial)) t->ease = e;
}

void TweenSystem::set_delay(uint64_t serial, float seconds) {
  Tween* t = find(serial);
  if (!t) return;
  t->delay = std::max(0.0f, seconds);
  if (t->instant_applied && t->delay > 0) {
    // Set at creation before the delay was known: the value waits for the delay instead.
    if (GameObject* o = target_of(*t)) write(*t, *o, t->from);
    t->instant_applied = false;
    // Makes step call begin again, so the start value is read after the delay.
    t->started = false;
  }
}

void TweenSystem::set_on_complete(uint64_t serial, std::function<void()> fn) {
  if (Tween* t = find(serial)) t->on_complete = std::move(fn);
}

void TweenSystem::set_loop(uint64_t serial, tween::Loop mode) {
  if (Tween* t = find(serial)) t->loop = mode;
}

bool TweenSystem::running(uint64_t serial) const { return find(serial) != nullptr; }

void TweenSystem::kill(ObjectId target) {
  for (auto& t : tweens_)
    if (t.target == target) t.dead = true;
}

void TweenSystem::kill_all() {
  for (auto& t : tweens_) t.dead = true;
  // During step the erase must wait, or the indexes in finished_ would name other tweens.
  if (!updating_) compact();
}

bool TweenSystem::is_tweening(ObjectId target) const {
  for (auto& t : tweens_)
    if (t.target == target && !t.dead && !t.completing) return true;
  return false;
}

size_t TweenSystem::count() const {
  size_t n = 0;
  for (auto& t : tweens_)
    if (!t.dead && !t.completing) ++n;
  return n;
}

// Call this before read or write: for a fade they use the sprite without a check. A null result in
// step ends the tween without a callback.
GameObject* TweenSystem::target_of(const Tween& t) const {
  Scene& scene = engine_.scene();
  GameObject* o = scene.get(t.target);
  if (o && t.params.channel == Channel::Fade && !scene.get(t.sprite)) return nullptr;
  return o;
}

Vec3 TweenSystem::read(const Tween& t, const GameObject& o) const {
  switch (t.params.channel) {
    case Channel::Position:
    case Channel::Jump:
    case Channel::Path: return o.position();
    case Channel::LocalPosition:
    case Channel::JumpLocal: return o.local_position();
    case Channel::Scale: return o.local_scale();
    case Channel::RotateBy: return {o.local_rotation(), 0, 0};
    case Channel::RotateTo: return {o.rotation(), 0, 0};
    case Channel::Fade: return {static_cast<Sprite*>(engine_.scene().get(t.sprite))->opacity(), 0, 0};
  }
  return {};
}

// Masks against the object's present value, not the start value, so a tween on x and one on y can
// run side by side.
void TweenSystem::write(Tween& t, GameObject& o, Vec3 v) {
  const uint8_t axes = t.params.axes;
  switch (t.params.channel) {
    case Channel::Position: o.set_position(masked(o.position(), v, axes)); break;
    case Channel::LocalPosition: o.set_local_position(masked(o.local_position(), v, axes)); break;
    case Channel::Scale: o.set_local_scale(masked(o.local_scale(), v, axes)); break;
    case Channel::RotateBy: o.set_local_rotation(v.x); break;
    case Channel::RotateTo:
      if (axes & TweenParams::kZ) o.set_rotation(v.x);
      break;
    case Channel::Jump:
    case Channel::Path: o.set_position(v); break;
    case Channel::JumpLocal: o.set_local_position(v); break;
    case Channel::Fade: static_cast<Sprite*>(engine_.scene().get(t.sprite))->set_opacity(v.x); break;
  }
}

// Fixes start, end and duration, so it must run before apply. Axes outside the mask add no
// distance: from (1, 2, 0) to x = 4 at speed 2 takes 3 / 2 = 1.5 s.
void TweenSystem::begin(Tween& t, GameObject& o) {
  t.started = true;
  t.from = read(t, o);
  const TweenParams& s = t.params;
  float distance = 0;
  switch (s.channel) {
    case Channel::Position:
    case Channel::LocalPosition:
    case Channel::Scale:
      t.end = masked(t.from, s.to, s.axes);
      distance = platform::distance(t.from, t.end);
      break;
    case Channel::RotateBy:
      t.end = {t.from.x + s.to.x, 0, 0};
      distance = std::fabs(s.to.x);
      break;
    case Channel::RotateTo:
      t.end = {(s.axes & TweenParams::kZ) ? s.to.z : t.from.x, 0, 0};
      distance = std::fabs(t.end.x - t.from.x);
      break;
    case Channel::Jump:
    case Channel::JumpLocal:
      t.end = s.to;
      distance = platform::distance(t.from, t.end);
      break;
    case Channel::Fade:
      t.end = {s.to.x, 0, 0};
      distance = std::fabs(t.end.x - t.from.x);
      break;
    case Channel::Path: {
      // Holds one entry more than there are points: from (0, 0) through (3, 0) and (3, 4) it
      // becomes 0, 3, 7.
      t.path_lengths.assign(1, 0.0f);
      Vec3 at = t.from;
      if (s.path)
        for (Vec3 p : *s.path) {
          t.path_lengths.push_back(t.path_lengths.back() + platform::distance(at, p));
          at = p;
        }
      t.end = at;
      distance = t.path_lengths.back();
      break;
    }
  }
  t.duration = s.speed > 0 ? distance / s.speed : std::max(0.0f, s.seconds);
}

// Progress counts length, not points: with lengths 0, 3, 7 a progress of 0.5 gives goal 3.5, which
// is 0.5 / 4 = 0.125 into the second leg. The clamp keeps an easing that overshoots on the path.
Vec3 TweenSystem::along_path(const Tween& t, float progress) const {
  const auto& points = *t.params.path;
  float goal = std::clamp(progress, 0.0f, 1.0f) * t.path_lengths.back();
  Vec3 a = t.from;
  for (size_t i = 0; i < points.size(); ++i) {
    Vec3 b = points.at(i);
    float l0 = t.path_lengths.at(i), l1 = t.path_lengths.at(i + 1);
    // Repeated points give a leg of length 0, which must not be divided by.
    if (goal <= l1 || i + 1 == points.size()) return l1 > l0 ? lerp(a, b, (goal - l0) / (l1 - l0)) : b;
    a = b;
  }
  return a;
}

void TweenSystem::apply(Tween& t, GameObject& o, float p) {
  Vec3 v;
  switch (t.params.channel) {
    case Channel::Jump:
    case Channel::JumpLocal: {
      v = lerp(t.from, t.end, p);
      float phase = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(std::max(1, t.params.jumps));
      float f = phase - std::floor(phase);
      // The parabola reaches full height at f = 0.5. With 2 jumps, p = 0.25 gives phase 0.5, the
      // top of the first arc, and p = 0.5 is back on the line.
      v.y += t.params.height * 4 * f * (1 - f);
      break;
    }
    case Channel::Path: v = t.params.path ? along_path(t, p) : t.from; break;
    default: v = lerp(t.from, t.end, p); break;
  }
  write(t, o, v);
}

void TweenSystem::apply_end(Tween& t, GameObject& o) { write(t, o, t.end); }

void TweenSystem::step(Phase phase) {
  if (phase != Phase::Tweens) return;
  updating_ = true;
  const double now = engine_.clock().time();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.dead || t.completing) continue;
    GameObject* o = target_of(t);
    if (!o) {
      t.dead = true;
      continue;
    }
    if (t.instant_applied) {
      t.completing = true;
      finished_.push_back(i);
      continue;
    }
    double local = now - t.created - t.delay;
    if (local < -kTimeEpsilon) continue;
    if (!t.started) begin(t, *o);
    // A duration of 0 ends here even when looping, as the cycle count below divides by it.
    if (t.loop == tween::Loop::None || t.duration <= 0) {
      if (local >= t.duration - kTimeEpsilon) {
        apply_end(t, *o);
        t.completing = true;
        finished_.push_back(i);
      } else {
        apply(t, *o, tween::eased(t.ease, static_cast<float>(std::max(0.0, local) / t.duration)));
      }
      continue;
    }
    // The epsilon lets a frame just short of a boundary count as the next cycle. With a duration
    // of 2 s, local 2.5 gives about 1.25 cycles: Loop uses 0.25, PingPong turns it into 0.75.
    double cycles = std::max(0.0, local + kTimeEpsilon) / t.duration;
    double whole = std::floor(cycles);
    float f = std::clamp(static_cast<float>(cycles - whole), 0.0f, 1.0f);
    if (t.loop == tween::Loop::PingPong && static_cast<uint64_t>(whole) % 2 == 1) f = 1 - f;
    apply(t, *o, tween::eased(t.ease, f));
  }
  // Callbacks last: they may start or kill tweens, remove objects or load scenes.
  for (size_t k = 0; k < finished_.size(); ++k) {
    Tween& t = tweens_.at(finished_[k]);
    if (t.dead) continue;  // killed by an earlier callback
    t.dead = true;
    // Moved out first, since a callback that starts a tween can make tweens_ reallocate and leave
    // t dangling.
    std::function<void()> fn = std::move(t.on_complete);
    // Looked up again because an earlier callback may have removed the object.
    GameObject* o = target_of(t);
    if (!fn || !o) continue;
    engine_.guard(nullptr, "tween completion on '" + o->path() + "'", fn);
  }
  finished_.clear();
  updating_ = false;
  compact();
}

void TweenSystem::compact() {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
}

}  // namespace platform
