// Sound requests held until the mixer opens, then handed to it.
#include "platform/app/sdl/LateAudio.hpp"

#include "platform/audio/ClipFiles.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"

namespace platform {

LateAudio::LateAudio(std::filesystem::path audio_dir) : dir_(std::move(audio_dir)) {}

LateAudio::~LateAudio() = default;

bool LateAudio::open(std::string& error) {
  // Later calls report the first outcome and leave error untouched.
  if (tried_) return mixer_ != nullptr;
  tried_ = true;
  auto mixer = std::make_unique<SdlMixerBackend>(dir_);
  if (!mixer->open()) {
    error = mixer->error();
    // The waiting sounds can no longer start. Once they are forgotten, playing() answers false for
    // their ids instead of true for ever.
    voices_.clear();
    return false;
  }
  mixer_ = std::move(mixer);
  mixer_->set_master_volume(master_);
  // Callers keep the ids they were given; just the mixer's handle is filled in. Volume and pause
  // are the latest values, since the setters record them while waiting. A clip the mixer refuses
  // keeps handle 0 and is dropped when playing() next asks.
  for (auto& [id, v] : voices_) {
    v.mixer = mixer_->play(v.clip, v.volume, v.loop);
    if (v.mixer && v.paused) mixer_->set_paused(v.mixer, true);
  }
  mixer_->set_global_pause(global_pause_);
  return true;
}

double LateAudio::clip_length(const std::string& clip) {
  if (mixer_) return mixer_->clip_length(clip);
  // Until the device is open the length is read from the file itself, and is 0 when no file is
  // found.
  const std::filesystem::path file = clip_file(clip);
  return file.empty() ? 0 : clip_length_seconds(file);
}

std::filesystem::path LateAudio::clip_file(const std::string& clip) const { return platform::clip_file(dir_, clip); }

int LateAudio::play(const std::string& clip, float volume, bool loop) {
  // After a failed open every request is refused with 0. Before any attempt, the request is
  // recorded and gets a real id.
  if (tried_ && !mixer_) return 0;
  Voice v{0, clip, volume, loop, false};
  if (mixer_) {
    v.mixer = mixer_->play(clip, volume, loop);
    if (!v.mixer) return 0;
  }
  // Voices that ended and were not asked about again go now and then.
  if (mixer_ && voices_.size() > kSweepAt)
    std::erase_if(voices_, [this](const auto& entry) { return !mixer_->playing(entry.second.mixer); });
  // Our own ids: a voice keeps its id when the device opens under it.
  const int id = next_voice_++;
  // The handle inside is still 0 if the device is not open yet; open() sets it.
  voices_.emplace(id, std::move(v));
  return id;
}

void LateAudio::stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (mixer_ && it->second.mixer) mixer_->stop(it->second.mixer);
  // For a voice still waiting, this alone keeps open() from starting it.
  voices_.erase(it);
}

void LateAudio::set_paused(int voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Recorded even without a mixer, so that open() can start the voice paused.
  it->second.paused = paused;
  if (mixer_ && it->second.mixer) mixer_->set_paused(it->second.mixer, paused);
}

void LateAudio::set_volume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (mixer_ && it->second.mixer) mixer_->set_volume(it->second.mixer, volume);
}

bool LateAudio::playing(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  if (!mixer_) return true;  // waiting for the device: it will play
  if (it->second.mixer && mixer_->playing(it->second.mixer)) return true;
  // Asking about an ended voice also forgets it, so later calls with that id do nothing.
  voices_.erase(it);
  return false;
}

void LateAudio::set_master_volume(float volume) {
  // Kept for open(), which passes it to the mixer before starting the waiting voices.
  master_ = volume;
  if (mixer_) mixer_->set_master_volume(volume);
}

void LateAudio::set_global_pause(bool paused) {
  global_pause_ = paused;
  if (mixer_) mixer_->set_global_pause(paused);
}

}  // namespace platform
