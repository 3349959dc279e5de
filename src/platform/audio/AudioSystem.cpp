/*
 * Keeps each Sound's voice id in step with the backend and works out the volume and pause state
 * the backend is told. A sound starts at once through play(), or its id waits in pending_ for the
 * Late step. Channel switches change only the gain, while the pause flag and the hold count are
 * merged into the backend's one global pause.
 */
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>

#include "platform/audio/ClipFiles.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/engine/Engine.hpp"

namespace platform {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::set_master_volume(float volume) {
  master_volume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->set_master_volume(master_volume_);
}

void AudioSystem::set_channel_on(bool music, bool on) {
  (music ? music_on_ : sounds_on_) = on;
  // The flag is already switched, so gain_of gives the new volume; a sound without a voice gets
  // its gain in play().
  for (Sound* s : engine_.scene().live_components<Sound>())
    if (s->music == music && s->voice_ != 0) backend_->set_volume(s->voice_, gain_of(*s));
}

float AudioSystem::gain_of(const Sound& sound) const {
  return (sound.music ? music_on_ : sounds_on_) ? sound.volume : 0.0f;
}

void AudioSystem::set_paused(bool paused) {
  paused_ = paused;
  backend_->set_global_pause(paused_ || held());
}

void AudioSystem::hold() {
  ++holds_;
  backend_->set_global_pause(true);
}

void AudioSystem::release() {
  // Two holds need two releases; a surplus release leaves the count at 0, so the next hold still
  // counts.
  holds_ = holds_ > 0 ? holds_ - 1 : 0;
  backend_->set_global_pause(paused_ || held());
}

void AudioSystem::play(Sound& sound) {
  // Ends the old voice first, so a clip that cannot play leaves the sound silent with voice 0.
  stop(sound);
  const std::string where = "Sound on '" + sound.object().path() + "'";
  if (sound.clip.empty()) {
    if (reported_.insert(where).second) engine_.log().warn(where + " has no clip; it stays silent");
    return;
  }
  if (backend_->clip_length(sound.clip) <= 0) {
    // Keyed by clip, so several objects with the same bad clip give one warning.
    if (reported_.insert(sound.clip).second) {
      auto file = backend_->clip_file(sound.clip);
      engine_.log().warn(where + ": cannot play clip '" + sound.clip + "': " +
                         (file.empty() ? std::string("not a plain file name under assets/audio")
                                       : file.string() + " " + clip_problem(file)) +
                         "; it stays silent");
    }
    return;
  }
  sound.voice_ = backend_->play(sound.clip, gain_of(sound), sound.loop);
}

void AudioSystem::stop(Sound& sound) {
  if (sound.voice_ != 0) backend_->stop(sound.voice_);
  sound.voice_ = 0;
  sound.paused_ = false;
}

void AudioSystem::queue_start(Sound& sound) { pending_.push_back(sound.id()); }

void AudioSystem::step(Phase phase) {
  if (phase != Phase::Late) return;
  std::vector<ComponentId> pending;
  // An id queued twice before this step still ends with one voice, as play() stops the earlier
  // one.
  pending.swap(pending_);
  for (ComponentId id : pending)
    if (auto* s = dynamic_cast<Sound*>(engine_.scene().get(id)); s && s->live()) play(*s);
  // Real seconds: a time scale of 0 (the pause menu) does not hold sounds; set_paused does.
  backend_->tick(engine_.clock().unscaled_delta());
}

void AudioSystem::on_component_removed(Component& component) {
  if (auto* s = dynamic_cast<Sound*>(&component)) stop(*s);
}

}  // namespace platform
