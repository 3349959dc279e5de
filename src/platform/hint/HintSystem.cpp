/*
 * Picks one move to suggest and turns the time since the last press into a hand, a ring and a
 * spoken cue. Stations fill armed_ in order of priority. In the Late phase step() asks current()
 * for the first reachable move, advances the quiet clock and stores the outcome in shown_, which
 * paint() only reads. Objects are kept by id and looked up at each use, since they may be gone by
 * the next frame. An InputSystem must be installed, while a UiSystem is optional. Unloading a
 * scene drops its moves and ids, and loading one reads its pace.
 */
#include "platform/hint/HintSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/HintCue.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/ScreenFit.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiElementBox.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiKeyboard.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

namespace {

constexpr const char* kHandUp = "emoji/1f446";
constexpr const char* kHandDown = "emoji/1f447";
constexpr const char* kRing = "art/dot";
constexpr const char* kNudgeClip = "hint_nudge";
constexpr float kHandSize = 0.95f;
constexpr float kStrongScale = 1.35f;
// The fingertip of the picture, from its centre, in hand sizes.
constexpr Vec2 kTipOffset{-0.08f, 0.44f};
constexpr double kTapPeriod = 0.9;
constexpr double kCarryPeriod = 1.9;
constexpr float kWobbleDegrees = 14;
constexpr double kWobbleSwing = 0.15;

constexpr float kTau = 6.2831853f;
// A press this close to where the hand pointed counts as following it, world units.
constexpr float kFollowReach = 0.5f;

// Eases from 0 to 1 with no speed at either end. Input outside that range is clamped, which
// paint() relies on for the pauses of a carry.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

HintSystem::HintSystem(Engine& engine) : engine_(engine) {}

void HintSystem::arm_tap(GameObject& control) {
  HintMove m{HintMove::Kind::Tap, control.id(), {}};
  // A move armed again keeps its old place in the list, and that place is its priority in
  // current().
  if (std::find(armed_.begin(), armed_.end(), m) == armed_.end()) armed_.push_back(m);
}

void HintSystem::arm_drag(GameObject& item, GameObject& target) {
  HintMove m{HintMove::Kind::Drag, item.id(), target.id()};
  if (std::find(armed_.begin(), armed_.end(), m) == armed_.end()) armed_.push_back(m);
}

void HintSystem::disarm(GameObject& control) {
  armed_.erase(
      std::remove_if(armed_.begin(), armed_.end(), [&](const HintMove& m) { return m.control == control.id(); }),
      armed_.end());
}

void HintSystem::disarm_all() { armed_.clear(); }

bool HintSystem::armed(const GameObject& control) const {
  return std::any_of(armed_.begin(), armed_.end(), [&](const HintMove& m) { return m.control == control.id(); });
}

void HintSystem::not_this_one(GameObject& thing) {
  auto it = std::find_if(wobbles_.begin(), wobbles_.end(), [&](const Wobble& w) { return w.object == thing.id(); });
  // Only the first nudge records the rest angle. A repeat during the swing just restarts the
  // clock, because reading the rotation then would save a tilted angle as rest.
  if (it == wobbles_.end()) {
    wobbles_.push_back({thing.id(), thing.local_rotation(), 0});
  } else {
    it->age = 0;
  }
  play("hint nudge", kNudgeClip, nudge_, 0.7f);
  nudged_ = true;
  engine_.log().info("hint: not this one: " + thing.path());
}

// The first of collider, sprite and UI box that the object has decides the point, with its bare
// position as the last resort. UI boxes are in frame units, so their centre is converted to world
// units.
Vec2 HintSystem::point_of(const GameObject& o) const {
  if (auto* c = o.get<BoxCollider>()) return c->world_rect().center();
  if (auto* s = o.get<Sprite>()) return s->world_bounds().center();
  std::optional<Rect> box;
  if (auto* b = o.get<UiButton>()) box = ui_hit_box(o, b->size);
  if (!box) box = ui_element_box(o);
  if (box) return ui_frame::to_world(engine_, box->center());
  return o.position().xy();
}

// Tests what a press at the object's point would land on. A UI target there settles the answer
// before colliders are asked, so a panel over the object makes it unreachable. A hit on a child
// counts as a hit on the object.
bool HintSystem::press_reaches(const GameObject& o) const {
  Vec2 p = point_of(o);
  auto& input = engine_.system<InputSystem>();
  if (!input.in_frame(p)) return false;
  auto hit = [&](const GameObject* h) { return h && (h == &o || h->is_descendant_of(o)); };
  if (auto* ui = engine_.try_system<UiSystem>())
    if (GameObject* u = ui->target_at(ui_frame::from_world(engine_, p))) return hit(u);
  return hit(input.object_at(p));
}

bool HintSystem::reachable(const HintMove& m) const {
  Scene& s = engine_.scene();
  GameObject* o = s.get(m.control);
  if (!o || o->removing() || !o->active_in_hierarchy()) return false;
  if (m.kind == HintMove::Kind::Tap) {
    if (auto* b = o->get<TapButton>(); b && !b->live()) return false;
    if (auto* u = o->get<UiButton>(); u && !u->clickable()) return false;
  }
  if (!press_reaches(*o)) return false;
  if (m.kind == HintMove::Kind::Tap) return true;
  // A drag's target may be covered by something else, because the press lands on the item; it only
  // has to be active and inside the frame.
  GameObject* t = s.get(m.target);
  return t && !t->removing() && t->active_in_hierarchy() && engine_.system<InputSystem>().in_frame(point_of(*t));
}

std::optional<HintMove> HintSystem::keyboard_move() const {
  for (UiKeyboard* k : engine_.scene().live_components<UiKeyboard>())
    if (GameObject* key = k->hinted_key()) return HintMove{HintMove::Kind::Tap, key->id(), {}};
  return std::nullopt;
}

std::optional<HintMove> HintSystem::current() const {
  // A keyboard's hinted key goes ahead of the armed moves; if it cannot be reached, the armed list
  // is still tried.
  if (auto k = keyboard_move(); k && reachable(*k)) return k;
  for (const HintMove& m : armed_)
    if (reachable(m)) return m;
  return std::nullopt;
}

void HintSystem::play(const char* object_name, const std::string& clip, ObjectId& holder, float volume) {
  Scene& s = engine_.scene();
  GameObject* h = s.get(holder);
  // The sound object is made on first use and its id kept in holder, so later clips reuse it
  // instead of adding objects to the scene.
  if (!h) {
    h = &s.create(object_name);
    h->add<Sound>();
    holder = h->id();
  }
  Sound& sound = h->need<Sound>();
  sound.clip = clip;
  sound.volume = volume;
  sound.play();
}

const HintCue* HintSystem::cue_of(const HintMove& m) const {
  // Walks up from the control, so the nearest cue wins and a key without its own uses its
  // keyboard's.
  for (GameObject* o = engine_.scene().get(m.control); o; o = o->parent())
    if (auto* cue = o->get<HintCue>()) return cue;
  return nullptr;
}

std::string HintSystem::shown_cue() const {
  const HintCue* cue = shown_ && last_ ? cue_of(*last_) : nullptr;
  return cue ? cue->say : "";
}

void HintSystem::play_cue(const HintMove& m, int stage) {
  const HintCue* cue = cue_of(m);
  if (!cue) return;
  // The stronger stage falls back to say when say_again is empty.
  const std::string& clip = stage >= 2 && !cue->say_again.empty() ? cue->say_again : cue->say;
  if (!clip.empty()) play("hint voice", clip, voice_, 1.0f);
}

void HintSystem::update_wobbles(double dt) {
  Scene& s = engine_.scene();
  for (Wobble& w : wobbles_) {
    GameObject* o = s.get(w.object);
    if (!o) continue;
    w.age += dt;
    // Ends on the exact rest angle instead of wherever the sine happens to be; the erase below
    // uses the same age test.
    if (w.age >= kWobble) {
      o->set_local_rotation(w.rest);
      continue;
    }
    // Halfway, at 0.225 of 0.45 seconds, fade is 0.5 and the swing is at most 7 degrees.
    float fade = 1.0f - static_cast<float>(w.age / kWobble);
    o->set_local_rotation(w.rest + kWobbleDegrees * fade * std::sin(kTau * static_cast<float>(w.age / kWobbleSwing)));
  }
  wobbles_.erase(std::remove_if(wobbles_.begin(), wobbles_.end(),
                                [&](const Wobble& w) { return !s.get(w.object) || w.age >= kWobble; }),
                 wobbles_.end());
}

void HintSystem::read_pace() {
  // Defaults are restored first, so a scene without a HintPace does not inherit the previous pace.
  // The second wait is never below the first: 12 and 10 become 12 and 12.
  first_ = kFirstCue;
  second_ = kSecondCue;
  auto paces = engine_.scene().live_components<HintPace>();
  if (paces.empty()) return;
  first_ = std::max(0.0f, paces.front()->first);
  second_ = std::max<double>(first_, paces.front()->second);
}

void HintSystem::step(Phase phase) {
  if (phase != Phase::Late) return;
  const double dt = engine_.clock().delta();
  update_wobbles(dt);
  auto& input = engine_.system<InputSystem>();
  // Comparing counts catches a tap that went down and up within one frame, which pointer_held()
  // would miss.
  const bool pressed = input.press_count() != presses_seen_;
  const bool touched = input.pointer_held() || pressed;
  presses_seen_ = input.press_count();
  if (pressed) {
    // Where the press began: on the shown move's control, or elsewhere.
    Vec2 d = input.pointer_world() - (shown_ ? shown_->from : Vec2{1e9f, 1e9f});
    // shown_ and last_ still describe the previous frame, the hand the player was reacting to, so
    // this must run before they are replaced below. The result holds until the next press.
    followed_ = shown_ && d.x * d.x + d.y * d.y < kFollowReach * kFollowReach;
    followed_cue_ = followed_ && last_ ? cue_of(*last_) : nullptr;
  }
  std::optional<HintMove> now = current();
  if (touched || !now || now != last_) {
    quiet_ = 0;
    stage_ = 0;
  }
  last_ = now;
  // Must follow the reset above: a wrong move is usually a press itself, and would otherwise set
  // the wait back to 0 after this raised it.
  if (nudged_ && now && !input.pointer_held()) quiet_ = std::max(quiet_, first_);
  nudged_ = false;
  if (!now) {
    shown_.reset();
    return;
  }
  quiet_ += dt;
  // Cues are compared by address. Keys under one keyboard share its cue, so after a followed key
  // the next one waits 1.5 seconds instead of 4; min() keeps a scene pace that is already shorter.
  const bool next_of_same_kind = followed_ && followed_cue_ && cue_of(*now) == followed_cue_;
  const double first = next_of_same_kind ? std::min(first_, kFollowedCue) : first_;
  const int stage = quiet_ >= second_ ? 2 : quiet_ >= first ? 1 : 0;
  if (stage == 0) {
    shown_.reset();
    return;
  }
  // The motion restarts when the hand appears, not when it grows stronger. A cue plays only when
  // the stage rises, so it is not repeated each frame.
  if (stage_ == 0) shown_for_ = 0;
  if (stage > stage_) play_cue(*now, stage);
  stage_ = stage;
  shown_for_ += dt;
  Scene& s = engine_.scene();
  HintGesture g;
  g.kind = now->kind;
  // current() has just resolved these ids, so the lookups find objects. Points are measured every
  // frame so that the hand follows a moving object.
  g.from = point_of(*s.get(now->control));
  g.to = now->kind == HintMove::Kind::Drag ? point_of(*s.get(now->target)) : g.from;
  g.stage = stage;
  shown_ = g;
}

void HintSystem::on_scene_unloading() {
  armed_.clear();
  wobbles_.clear();
  last_.reset();
  shown_.reset();
  quiet_ = 0;
  stage_ = 0;
  nudged_ = false;
  followed_ = false;
  // A raw pointer into the old scene, so it has to be dropped before its component is removed.
  followed_cue_ = nullptr;
  voice_ = {};
  nudge_ = {};
}

void HintSystem::on_scene_loaded() { read_pace(); }

void HintSystem::paint(DrawList& list) const {
  if (!shown_) return;
  const HintGesture& g = *shown_;
  const float t = static_cast<float>(shown_for_);
  const float scale = g.stage >= 2 ? kStrongScale : 1.0f;
  const float size = kHandSize * scale;
  // Where the fingertip is now, in design-frame units.
  Vec2 tip = ui_frame::from_world(engine_, g.from);
  float press = 0;
  if (g.kind == HintMove::Kind::Tap) {
    press = 0.5f + 0.5f * std::sin(kTau * t / static_cast<float>(kTapPeriod));
  } else {
    Vec2 to = ui_frame::from_world(engine_, g.to);
    float phase = std::fmod(t, static_cast<float>(kCarryPeriod)) / static_cast<float>(kCarryPeriod);
    // The carry rests for the first 15% of its period, travels for 60% and rests again at the
    // target: about 0.29, 1.14 and 0.48 seconds of 1.9.
    float k = smooth((phase - 0.15f) / 0.6f);
    tip = tip + (to - tip) * k;
  }
  const float half_w = ScreenFit::kDesignWidth / 2, half_h = ScreenFit::kDesignHeight / 2;
  if (g.stage >= 2) {
    DrawItem ring;
    ring.picture = Picture{kRing};
    ring.center = g.kind == HintMove::Kind::Tap ? tip : ui_frame::from_world(engine_, g.to);
    float pulse = std::fmod(t, 1.0f);
    // Each second the ring grows from 0.8 to 1.7 hand sizes while it fades. Its width is capped at
    // twice the distance to the nearest frame edge, so a centre outside the frame gives no ring.
    float r = std::min(size * (0.8f + 0.9f * pulse),
                       2 * std::min(half_h - std::fabs(ring.center.y), half_w - std::fabs(ring.center.x)));
    ring.size = {r, r};
    ring.color = Color{1, 1, 1, 0.75f * (1 - pulse)};
    if (r > 0) list.ui.push_back(ring);
  }
  // A carry shows what is carried, faint, under the finger.
  if (g.kind == HintMove::Kind::Drag && last_)
    if (GameObject* item = engine_.scene().get(last_->control))
      if (auto* sprite = item->get<Sprite>(); sprite && !sprite->image.empty()) {
        DrawItem ghost;
        ghost.picture = sprite->image;
        Rect box = sprite->world_bounds();
        Vec2 lo = ui_frame::from_world(engine_, box.min), hi = ui_frame::from_world(engine_, box.max);
        ghost.size = {std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
        ghost.center = tip;
        ghost.color = Color{1, 1, 1, 0.85f};
        list.ui.push_back(ghost);
      }
  // Pointing up from below the tip, or down from above it where the frame ends.
  bool down = tip.y - size < -half_h;
  // Moves from the fingertip to the picture's centre. At size 0.95 an upward hand sits 0.076 to
  // the right of the tip and 0.418 below it.
  Vec2 offset{-kTipOffset.x * size, (down ? 1.0f : -1.0f) * kTipOffset.y * size};
  // At press 0 the fingertip is on the point, at 1 it is 0.18 units away; a carry keeps press at
  // 0.
  Vec2 lift{0, (down ? 1.0f : -1.0f) * 0.18f * press};
  DrawItem hand;
  hand.picture = Picture{down ? kHandDown : kHandUp};
  hand.size = {size, size};
  hand.center = tip + offset + lift;
  // Clamping comes last and keeps the whole hand in the frame, even if the fingertip then misses
  // its point near an edge.
  hand.center.x = std::clamp(hand.center.x, -half_w + size / 2, half_w - size / 2);
  hand.center.y = std::clamp(hand.center.y, -half_h + size / 2, half_h - size / 2);
  list.ui.push_back(hand);
}

}  // namespace platform
