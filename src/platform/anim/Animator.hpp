// Plays one clip on its object: tracks set the transform, sprite and activation each
// frame; events call operations through the registry. Disabling freezes the clip at
// its current time and enabling resumes it; removing the component ends it for good.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/scene/References.hpp"

namespace platform {

class Sprite;

class Animator : public Component {
 public:
  AnimationClip clip;
  // Called once when a non-looping clip reaches its end. Unset target: own object.
  Binding on_end;
  // Off: the clip waits for play().
  bool play_on_start = true;

  Animator() = default;
  // A copy starts its clip afresh.
  Animator(const Animator&) = default;

  // Restarts the clip from 0; its events fire again.
  void play();
  // Seconds into the clip (within the current pass when looping).
  double time() const { return time_; }
  // A non-looping clip that has reached its end.
  bool finished() const { return finished_; }
  bool playing() const { return playing_ && !finished_; }
  // Passes completed by a looping clip since play.
  uint64_t loops() const { return loops_; }

  // Replaces the clip (keys and events put in time order) and restarts it if it was playing.
  void set_clip(AnimationClip c);

  // Moves the clip on by seconds of game time: tracks, then every event up to the new
  // time in order (one long frame skips none), then on_end. The AnimationSystem calls
  // this once a frame for live animators.
  void advance(double seconds);

  // For the scene loader: on_end was written without a target.
  void set_on_end_on_self(bool on) { on_end_on_self_ = on; }

 protected:
  void on_activation_changed(bool active) override;

 private:
  void apply(float t);
  // The object's sprite, or null after one warning.
  Sprite* sprite();
  // False when a handler stopped this run (disabled, removed, replayed, deactivated).
  bool fire_events_up_to(double limit, uint64_t run);
  void fire(const AnimationEvent& e);
  bool still_running(uint64_t run) const;
  void finish(uint64_t run);

  bool on_end_on_self_ = false;
  // A copy starts before its first play, as the original did.
  Unshared<double> time_;
  Unshared<size_t> next_event_;
  Unshared<uint64_t> run_;
  Unshared<uint64_t> loops_;
  Unshared<bool> started_;  // play_on_start applied
  Unshared<bool> playing_;
  Unshared<bool> finished_;
  Unshared<bool> listed_;  // known to the AnimationSystem
  // Key last written by each sprite / active track, so unchanged keys cost nothing.
  static constexpr size_t kNoKey = SIZE_MAX;
  Unshared<std::vector<size_t>> last_switch_;
};

}  // namespace platform
