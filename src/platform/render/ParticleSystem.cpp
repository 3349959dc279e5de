// The Late-phase step of particle emitters.
#include "platform/render/ParticleSystem.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/ParticleEmitter.hpp"

namespace platform {

void ParticleSystem::step(Phase phase) {
  if (phase != Phase::Late) return;
  float dt = static_cast<float>(engine_.clock().delta());
  for (auto* e : engine_.scene().live_components<ParticleEmitter>()) e->simulate(dt);
}

}  // namespace platform
