// An engine service that takes part in the frame (tweens, animators, physics, input)
// and hears about removed objects so it can drop what refers to them.
#pragma once

namespace platform {

class GameObject;
class Component;

enum class Phase {
  Input,      // before update: pointer dispatch
  Tweens,     // after routines and delayed calls
  Animation,  // animator tracks and their events
  Physics,    // colliders, trigger entries
  Late,       // after removals and scene load: particles, audio bookkeeping
};

class System {
 public:
  virtual ~System() = default;
  virtual void step(Phase /*phase*/) {}
  virtual void on_object_removed(GameObject& /*object*/) {}
  virtual void on_component_removed(Component& /*component*/) {}
  // Before the objects of the old scene are removed.
  virtual void on_scene_unloading() {}
  virtual void on_scene_loaded() {}
};

}  // namespace platform
