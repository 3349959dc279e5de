/*
 * Holds animator ids and, in the Animation phase, looks each one up in the scene and advances the
 * live ones by the clock's delta. Ids that no longer resolve are erased only after the walk, so
 * indices stay valid during it.
 */
#include "platform/anim/AnimationSystem.hpp"

#include <algorithm>

#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"

namespace platform {

void AnimationSystem::add(Animator& animator) { animators_.push_back(animator.id()); }

void AnimationSystem::step(Phase phase) {
  if (phase != Phase::Animation) return;
  Scene& scene = engine_.scene();
  double dt = engine_.clock().delta();
  // Animators that join during this frame (an event activating an object) start next frame.
  const size_t count = animators_.size();
  bool any_gone = false;
  // Walked by index because an event fired inside advance may lead to add, whose push_back can
  // invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    auto* a = static_cast<Animator*>(scene.get(animators_[i]));
    if (!a) {
      any_gone = true;
      continue;
    }
    if (a->live()) a->advance(dt);
  }
  if (any_gone)
    animators_.erase(
        std::remove_if(animators_.begin(), animators_.end(), [&](ComponentId id) { return scene.get(id) == nullptr; }),
        animators_.end());
}

}  // namespace platform
