// Moves every live Animator on by the frame's game time, in the order they first
// became active, in the Animation phase (after tweens, before physics).
#pragma once
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/core/ObjectId.hpp"

namespace platform {

class Engine;
class Animator;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  // Called by an Animator when its object first becomes active.
  void add(Animator& animator);
  void step(Phase phase) override;
  // Known animators, including disabled ones and those on inactive objects.
  size_t count() const { return animators_.size(); }

 private:
  Engine& engine_;
  // Handles, not pointers: an event may remove any animator, its own included.
  std::vector<ComponentId> animators_;
};

}  // namespace platform
