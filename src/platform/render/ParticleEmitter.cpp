// Emission and motion of particles; random numbers come from the engine so runs repeat.
#include "platform/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace platform {

namespace {
constexpr size_t kMaxParticles = 2000;  // a runaway rate must not eat the frame
}

// Only the first activation can start play by itself; switching the object off and on later does
// not burst again.
void ParticleEmitter::on_activation_changed(bool active) {
  if (active && !awoken_) {
    awoken_ = true;
    if (play_on_awake) play();
  }
}

// A plain burst leaves emitting_ false, so simulate() adds nothing after it. Particles already in
// flight stay.
void ParticleEmitter::play() {
  emitting_ = loop || rate > 0;
  since_burst_ = 0;
  rate_debt_ = 0;
  emit(count);
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::emit(int n) {
  if (n <= 0 || lifetime <= 0) return;
  Random& random = engine().random();
  Vec2 origin = object().position().xy();
  float half = std::clamp(spread, 0.0f, 360.0f) / 2;
  for (int i = 0; i < n && particles_->size() < kMaxParticles; ++i) {
    // 90 degrees is straight up, with half the spread to either side: a spread of 60 gives angles
    // from 60 to 120.
    float angle = (90 + random.range(-half, half)) * kDegToRad;
    float v = speed * random.range(0.6f, 1.0f);
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    p.lifetime = lifetime * random.range(0.8f, 1.0f);
    if (!colors.empty()) p.color = colors.at(static_cast<size_t>(random.range(0, static_cast<int>(colors.size()))));
    particles_->push_back(p);
  }
}

// Expired particles go before new ones are emitted, which frees room under the limit. New ones are
// first moved in the next step.
void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_.get()) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_.get(), [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  if (rate > 0) {
    // The fraction is carried over so that low rates still emit: at rate 30 and dt 0.05 the debt
    // is 1.5, giving one particle now and, from 0.5 + 1.5, two in the next step.
    rate_debt_ += rate * dt;
    int n = static_cast<int>(rate_debt_);
    rate_debt_ -= static_cast<float>(n);
    emit(n);
  } else if (loop) {
    since_burst_ += dt;
    if (since_burst_ >= lifetime) {
      since_burst_ = 0;
      emit(count);
    }
  }
}

}  // namespace platform
