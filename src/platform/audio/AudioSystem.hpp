// The audio service: the master volume, the global pause, and the voices of the sound
// objects on the backend. Its Late step starts the sounds waiting to play on start and
// advances the mixer by the frame's real seconds.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/core/ObjectId.hpp"

namespace platform {

class Engine;
class Sound;

class AudioSystem : public System {
 public:
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // 0..1 over every sound.
  void set_master_volume(float volume);
  float master_volume() const { return master_volume_; }
  // Holds every sound, and those started meanwhile, until lifted.
  void set_paused(bool paused);
  bool paused() const { return paused_; }
  // A hold silences every sound besides the pause, so lifting the pause (a scene, an
  // ad event) does not lift it. Holds are counted.
  void hold();
  void release();
  bool held() const { return holds_ > 0; }

  // The two channels a grown-up switches (music, every other sound), at once: a sound
  // of a channel switched off plays on, silent, so switching back picks it up.
  void set_channel_on(bool music, bool on);
  bool music_on() const { return music_on_; }
  bool sounds_on() const { return sounds_on_; }
  // The volume handed to the backend: the sound's own, 0 while its channel is off.
  float gain_of(const Sound& sound) const;

  AudioBackend& backend() { return *backend_; }

  // Used by Sound.
  void play(Sound& sound);
  void stop(Sound& sound);
  void queue_start(Sound& sound);

  void step(Phase phase) override;
  void on_component_removed(Component& component) override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<ComponentId> pending_;
  std::set<std::string> reported_;
  float master_volume_ = 1;
  bool paused_ = false;
  int holds_ = 0;
  bool music_on_ = true;
  bool sounds_on_ = true;
};

}  // namespace platform
