// A burst of small pictures flying out of an object: praise sparkles and hits. Played
// by the game; simulated by the ParticleSystem in game time; drawn fading out.
#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/References.hpp"

namespace platform {

struct Particle {
  Vec2 position;  // world units
  Vec2 velocity;  // world units per second
  float age = 0;  // seconds
  float lifetime = 1;
  Color color;
};

class ParticleEmitter : public Component {
 public:
  Picture picture{"art/spark"};
  int count = 20;      // particles per burst
  float lifetime = 1;  // seconds
  float speed = 3;     // world units per second at birth
  float spread = 360;  // degrees around straight up
  float gravity = 0;   // world units per second squared, downwards
  float start_size = 0.3f;
  float end_size = 0;
  // Part of the life before a particle starts to fade out (0: fades all along).
  float fade_from = 0;
  std::vector<Color> colors;  // each particle takes one at random; none: white
  int order = 100;
  bool play_on_awake = false;
  bool loop = false;  // bursts again every lifetime (or emits at `rate`) until stopped
  float rate = 0;     // particles per second while playing; 0: bursts only

  ParticleEmitter() = default;
  // A copy takes the settings, not the particles in flight.
  ParticleEmitter(const ParticleEmitter&) = default;

  // Bursts `count` particles now and (looping or with a rate) keeps emitting.
  void play();
  // No new particles; those in flight live out their lifetime.
  void stop();
  void clear() { particles_->clear(); }
  // Emitting, or particles still alive.
  bool is_playing() const { return emitting_ || !particles_->empty(); }
  const std::vector<Particle>& particles() const { return particles_.get(); }

  // One step of the simulation (the ParticleSystem calls it with game seconds).
  void simulate(float dt);

 protected:
  void on_activation_changed(bool active) override;

 private:
  void emit(int n);

  // A copy has the settings, not the particles in flight.
  Unshared<std::vector<Particle>> particles_;
  Unshared<bool> emitting_;
  Unshared<bool> awoken_;
  Unshared<float> since_burst_;
  Unshared<float> rate_debt_;
};

}  // namespace platform
