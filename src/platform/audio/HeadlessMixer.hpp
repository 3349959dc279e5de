// The mixer without a sound device: each voice is a position that advances with real
// frame time (the fixed step headless), so a clip "plays" exactly as long as its file
// would sound. Real time, not game time: sounds keep going at time scale 0, as a
// device's do; only pauses hold them.
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace platform {

class HeadlessMixer : public AudioBackend {
 public:
  explicit HeadlessMixer(std::filesystem::path audio_dir);

  double clip_length(const std::string& clip) override;
  std::filesystem::path clip_file(const std::string& clip) const override;
  int play(const std::string& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void set_paused(int voice, bool paused) override;
  void set_volume(int voice, float volume) override;
  bool playing(int voice) override;
  void set_master_volume(float volume) override { master_volume_ = volume; }
  void set_global_pause(bool paused) override { global_pause_ = paused; }
  void tick(double real_seconds) override;

  // For tests: what a listener would hear of a voice.
  float master_volume() const { return master_volume_; }
  float voice_volume(int voice) const;
  double voice_position(int voice) const;
  size_t voice_count() const { return voices_.size(); }

 private:
  struct Voice {
    std::string clip;
    double length = 0;
    double position = 0;
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };

  std::filesystem::path dir_;
  std::map<std::string, double> lengths_;
  std::map<int, Voice> voices_;
  int next_voice_ = 1;
  float master_volume_ = 1;
  bool global_pause_ = false;
};

}  // namespace platform
