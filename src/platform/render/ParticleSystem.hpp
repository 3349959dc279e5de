// Moves the particles of every live emitter once per frame, in game time (a time
// scale of 0 freezes them).
#pragma once
#include "platform/engine/System.hpp"

namespace platform {

class Engine;

class ParticleSystem : public System {
 public:
  explicit ParticleSystem(Engine& engine) : engine_(engine) {}
  void step(Phase phase) override;

 private:
  Engine& engine_;
};

}  // namespace platform
