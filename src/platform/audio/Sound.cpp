/*
 * Passes a sound object's operations on to the AudioSystem and leaves the mixer alone when the
 * engine has none. Starting and stopping go through the system, which sets the voice id; pausing
 * and volume go straight to its backend with that id.
 */
#include "platform/audio/Sound.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace platform {

namespace {
AudioSystem* audio_of(const Component& c) { return c.engine().try_system<AudioSystem>(); }
}  // namespace

// The system stops the voice when the component is removed; nothing is left to do.
Sound::~Sound() = default;

void Sound::play() {
  if (!live()) return;
  if (AudioSystem* a = audio_of(*this)) a->play(*this);
}

void Sound::stop() {
  if (AudioSystem* a = audio_of(*this)) a->stop(*this);
}

void Sound::pause() {
  if (voice_ == 0 || paused_) return;
  paused_ = true;
  if (AudioSystem* a = audio_of(*this)) a->backend().set_paused(voice_, true);
}

void Sound::resume() {
  if (!paused_) return;
  paused_ = false;
  if (AudioSystem* a = audio_of(*this); a && voice_ != 0) a->backend().set_paused(voice_, false);
}

bool Sound::is_playing() const {
  if (voice_ == 0 || paused_) return false;
  AudioSystem* a = audio_of(*this);
  // voice_ keeps its id after a clip ends by itself, so the backend has to be asked.
  return a && a->backend().playing(voice_);
}

void Sound::set_volume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  // gain_of keeps a sound on a switched-off channel silent; the new volume is heard once the
  // channel is on again.
  if (AudioSystem* a = audio_of(*this); a && voice_ != 0) a->backend().set_volume(voice_, a->gain_of(*this));
}

void Sound::on_activation_changed(bool active) {
  AudioSystem* a = audio_of(*this);
  if (!a) return;
  if (!active) {
    a->stop(*this);
  } else if (play_on_start) {
    // Not played at once: the system starts it in its Late step, if it is still live then.
    a->queue_start(*this);
  }
}

}  // namespace platform
