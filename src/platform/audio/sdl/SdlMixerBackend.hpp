// The audio backend of the window build: SDL_mixer with one chunk per clip on mixing
// channels, and clips named "music..." on SDL_mixer's single music stream (a new one
// replaces the old). Works with SDL_AUDIODRIVER=dummy; without any device every clip
// is silent and open() is false.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace platform {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kClipRate = 22050;  // Hz, mono: what tools/gen_sounds.sh writes

  // Opens the audio device (SDL's audio subsystem is started here if need be).
  explicit SdlMixerBackend(std::filesystem::path audio_dir);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  bool open() const { return open_; }
  // Why the device did not open (for the front end's log).
  const std::string& error() const { return error_; }

  double clip_length(const std::string& clip) override;
  std::filesystem::path clip_file(const std::string& clip) const override;
  int play(const std::string& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void set_paused(int voice, bool paused) override;
  void set_volume(int voice, float volume) override;
  bool playing(int voice) override;
  void set_master_volume(float volume) override;
  void set_global_pause(bool paused) override;

  static bool is_music(const std::string& clip) { return clip.rfind("music", 0) == 0; }

 private:
  struct Clips;
  struct Voice {
    int channel = -1;  // -1: the music stream
    float volume = 1;
    bool paused = false;
  };
  // The clip's samples, loaded on first use; false when they would not load.
  bool load(const std::string& clip);
  void apply_pause(const Voice& v);
  void apply_music_volume();

  std::filesystem::path dir_;
  std::unique_ptr<Clips> clips_;
  std::map<int, Voice> voices_;
  int channel_owner_[kChannels] = {};
  int music_owner_ = 0;
  int next_voice_ = 1;
  float master_ = 1;
  bool global_pause_ = false;
  bool open_ = false;
  bool started_audio_ = false;
  std::string error_;
};

}  // namespace platform
