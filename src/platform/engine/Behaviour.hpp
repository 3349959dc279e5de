// Base of the game's own classes. The engine calls the hooks below, each inside the
// fault boundary: a Missing thrown by a hook ends that hook only.
//
// Order for one behaviour: awake (once, when its object is first active), on_enable,
// start (once, before its first update), update (every frame), on_disable,
// on_destroy. Within a frame: input hooks, update, routines and delayed calls,
// tweens, animator events, trigger entries, removals, scene load.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/time/Routine.hpp"

namespace platform {

class GameObject;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  // Pointer on this object's collider; on_drag every frame while held.
  virtual void on_press() {}
  virtual void on_drag() {}
  virtual void on_release() {}
  virtual void on_trigger_enter(GameObject& /*other*/) {}

  void set_enabled(bool on) override;

  // Runs the routine at once up to its first wait. It ends with this behaviour, its
  // object (removed or deactivated) or the scene.
  void start_routine(Routine routine);
  // Calls fn after the given seconds of game time, unless this behaviour is gone.
  void invoke(double seconds, std::function<void()> fn, std::string label = "invoke");
  void stop_all_routines();

  bool started() const { return started_; }

 protected:
  void on_activation_changed(bool active) override;

 private:
  friend class Scene;
  friend class Engine;
  bool awoken_ = false;
  bool started_ = false;
  // on_enable was delivered and on_disable not yet.
  bool enabled_delivered_ = false;
};

}  // namespace platform
