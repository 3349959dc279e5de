#include "platform/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

namespace {
// Whole passes inside one frame whose events still fire; beyond them a frame that
// long is a stall, and replaying more would only make it longer.
constexpr int kMaxReplayedPasses = 16;
}  // namespace

void Animator::play() {
  started_ = true;
  playing_ = true;
  finished_ = false;
  time_ = 0;
  next_event_ = 0;
  loops_ = 0;
  ++run_;
  last_switch_->assign(clip.tracks.size(), kNoKey);
}

void Animator::set_clip(AnimationClip c) {
  clip = std::move(c);
  clip.sort();
  bool was_playing = playing_;
  if (was_playing) {
    play();
  } else {
    time_ = 0;
    next_event_ = 0;
    finished_ = false;
    ++run_;
    last_switch_->assign(clip.tracks.size(), kNoKey);
  }
}

void Animator::on_activation_changed(bool active) {
  if (!active || listed_) return;
  if (auto* system = engine().try_system<AnimationSystem>()) {
    system->add(*this);
    listed_ = true;
  }
}

bool Animator::still_running(uint64_t run) const {
  return run == run_ && playing_ && !removed() && enabled() && object().active_in_hierarchy() && !object().removing();
}

void Animator::advance(double seconds) {
  if (!started_) {
    started_ = true;
    playing_ = play_on_start;
    last_switch_->assign(clip.tracks.size(), kNoKey);
  }
  if (!playing_ || finished_ || !(seconds > 0) || !std::isfinite(seconds)) return;
  const uint64_t run = run_;
  const double length = clip.length;
  double t = time_ + seconds;
  if (clip.loop && length > 0) {
    if (t >= length) {
      // Close this pass: every event left in it fires before the clip wraps.
      time_ = length;
      if (!fire_events_up_to(length, run)) return;
      // The whole passes a long frame holds, counted rather than stepped: subtracting
      // a tiny length from a large time may not change it at all. Their events fire,
      // for a bounded number of passes.
      const double passes = std::floor(t / length);
      const double whole = std::min(passes - 1, static_cast<double>(kMaxReplayedPasses));
      for (double p = 0; p < whole; ++p) {
        next_event_ = 0;
        if (!fire_events_up_to(length, run)) return;
      }
      t = std::fmod(t, length);
      time_ = 0;
      next_event_ = 0;
      loops_ += static_cast<uint64_t>(std::min(passes, 1e18));
    }
    time_ = t;
    apply(static_cast<float>(time_));
    fire_events_up_to(time_, run);
    return;
  }
  if (t < length) {
    time_ = t;
    apply(static_cast<float>(time_));
    fire_events_up_to(time_, run);
    return;
  }
  time_ = length;
  apply(static_cast<float>(length));
  if (fire_events_up_to(length, run)) finish(run);
}

void Animator::finish(uint64_t run) {
  finished_ = true;
  if (!on_end.set() || !still_running(run)) return;
  if (on_end_on_self_ || !on_end.target.scene) {
    Binding own = on_end;
    own.target = ObjectRef(object());
    own.invoke(engine());
  } else {
    on_end.invoke(engine());
  }
}

bool Animator::fire_events_up_to(double limit, uint64_t run) {
  while (next_event_ < clip.events.size() && clip.events.at(next_event_).time <= limit) {
    // A handler may replace the clip: fire a copy.
    AnimationEvent e = clip.events.at(next_event_++);
    fire(e);
    if (!still_running(run)) return false;
  }
  return true;
}

void Animator::fire(const AnimationEvent& e) {
  Engine& eng = engine();
  eng.guard(this, "event " + e.op, [&] {
    GameObject& target = e.target.scene ? e.target.get() : object();
    if (!eng.types().call(target, e.op, e.arg)) throw Missing("operation " + e.op + " on '" + target.path() + "'");
  });
}

void Animator::apply(float t) {
  if (last_switch_->size() != clip.tracks.size()) last_switch_->assign(clip.tracks.size(), kNoKey);
  GameObject& o = object();
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const Track& track = clip.tracks.at(i);
    if (track.keys.empty()) continue;
    if (track.property == TrackProperty::Sprite || track.property == TrackProperty::Active) {
      // Written when the key changes only: other code may set the picture meanwhile.
      const size_t index = track.key_index_at(t);
      if (last_switch_->at(i) == index) continue;
      last_switch_->at(i) = index;
      const Keyframe& key = track.keys.at(index);
      if (track.property == TrackProperty::Active) {
        if (o.active_self() != (key.value.x != 0)) o.set_active(key.value.x != 0);
      } else if (Sprite* s = sprite()) {
        if (key.text.find('/') != std::string::npos) {
          s->image.id = key.text;
        } else {
          engine().guard(this, "sprite track", [&] { s->set_frame(key.text); });
        }
      }
      continue;
    }
    Vec3 v = track.interpolation == Interpolation::Step ? track.key_at(t).value : track.vector_at(t);
    switch (track.property) {
      case TrackProperty::Position: o.set_position(v); break;
      case TrackProperty::LocalPosition: o.set_local_position(v); break;
      case TrackProperty::Scale: o.set_local_scale(v); break;
      case TrackProperty::Rotation: o.set_local_rotation(v.x); break;
      case TrackProperty::Opacity:
        if (Sprite* s = sprite()) s->set_opacity(v.x);
        break;
      default: break;
    }
  }
}

Sprite* Animator::sprite() {
  Sprite* s = object().get<Sprite>();
  // Scene files are checked for this; a sprite removed at run time ends up here.
  if (!s) engine().guard(this, "sprite track", [&] { throw Missing("component Sprite on '" + object().path() + "'"); });
  return s;
}

}  // namespace platform
