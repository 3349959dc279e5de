// The mixer under sound objects: SDL_mixer in the window build, a clock-driven model
// headless (a clip "plays" for as long as it would sound). Clip names are files in
// assets/audio without their ending (".ogg", or ".wav"; see ClipFiles.hpp).
#pragma once
#include <filesystem>
#include <string>

namespace platform {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Seconds; 0 for an unknown or unreadable clip (which then plays as silence).
  virtual double clip_length(const std::string& clip) = 0;
  // The file a clip name stands for (for messages); empty for a name that is no plain stem.
  virtual std::filesystem::path clip_file(const std::string& clip) const = 0;
  // Returns a voice id (> 0), or 0 when nothing could be played.
  virtual int play(const std::string& clip, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual void set_paused(int voice, bool paused) = 0;
  virtual void set_volume(int voice, float volume) = 0;
  // True from play() until the clip ends or is stopped; a paused voice still counts.
  virtual bool playing(int voice) = 0;
  virtual void set_master_volume(float volume) = 0;
  // Holds every voice where it is (the pause menu, an ad on screen).
  virtual void set_global_pause(bool paused) = 0;
  // Called once per frame with real seconds (the headless model advances by it).
  virtual void tick(double /*real_seconds*/) {}
};

}  // namespace platform
