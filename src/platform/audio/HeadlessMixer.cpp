/*
 * Models playback with a map from voice id to position: play() adds an entry, tick() moves it on,
 * and the entry goes when the clip ends or is stopped. Ids count upwards, and calls with one no
 * longer in the map change nothing, so a caller may keep an old id.
 */
#include "platform/audio/HeadlessMixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipFiles.hpp"

namespace platform {

HeadlessMixer::HeadlessMixer(std::filesystem::path audio_dir) : dir_(std::move(audio_dir)) {}

std::filesystem::path HeadlessMixer::clip_file(const std::string& clip) const {
  return platform::clip_file(dir_, clip);
}

double HeadlessMixer::clip_length(const std::string& clip) {
  auto it = lengths_.find(clip);
  if (it != lengths_.end()) return it->second;
  double length = clip_length_seconds(clip_file(clip));
  // A length of 0 is kept as well, so an unplayable file is inspected once.
  lengths_[clip] = length;
  return length;
}

int HeadlessMixer::play(const std::string& clip, float volume, bool loop) {
  double length = clip_length(clip);
  if (length <= 0) return 0;
  int id = next_voice_++;
  voices_[id] = Voice{clip, length, 0, volume, loop, false};
  return id;
}

void HeadlessMixer::stop(int voice) { voices_.erase(voice); }

void HeadlessMixer::set_paused(int voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void HeadlessMixer::set_volume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessMixer::playing(int voice) { return voices_.count(voice) != 0; }

void HeadlessMixer::tick(double real_seconds) {
  if (global_pause_ || real_seconds <= 0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.position += real_seconds;
    // The tolerance keeps a sum of fixed steps from running one frame past the end.
    if (v.position >= v.length - 1e-9) {
      if (!v.loop) {
        it = voices_.erase(it);
        continue;
      }
      // A loop keeps its overshoot: with length 2.0, position 1.95 and a step of 0.1 it goes on at
      // 0.05. The added 1e-9 makes a position just short of the end wrap too, and max() keeps the
      // result from falling below 0.
      v.position = std::max(0.0, std::fmod(v.position + 1e-9, v.length) - 1e-9);
    }
    ++it;
  }
}

float HeadlessMixer::voice_volume(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume * master_volume_;
}

double HeadlessMixer::voice_position(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.position;
}

}  // namespace platform
