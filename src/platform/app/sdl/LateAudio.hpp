// The window's sound, its device opened after the first frame is on the screen: SDL's
// audio probe can wait a tenth of a second and more where no sound server runs, and
// the child should see the game first. Sounds started before then (the loading
// screen's music) wait and start when the device opens; without a device every clip
// is silent.
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace platform {

class SdlMixerBackend;

class LateAudio : public AudioBackend {
 public:
  explicit LateAudio(std::filesystem::path audio_dir);
  ~LateAudio() override;
  LateAudio(const LateAudio&) = delete;
  LateAudio& operator=(const LateAudio&) = delete;

  // Opens the device once (later calls do nothing); false, with the reason, when it
  // did not open.
  bool open(std::string& error);
  bool opened() const { return mixer_ != nullptr; }

  double clip_length(const std::string& clip) override;
  std::filesystem::path clip_file(const std::string& clip) const override;
  int play(const std::string& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void set_paused(int voice, bool paused) override;
  void set_volume(int voice, float volume) override;
  bool playing(int voice) override;
  void set_master_volume(float volume) override;
  void set_global_pause(bool paused) override;

 private:
  // A voice of ours: the mixer's once it plays there; until the device opens, what it
  // is to start with.
  struct Voice {
    int mixer = 0;
    std::string clip;
    float volume = 1;
    bool loop = false, paused = false;
  };

  static constexpr size_t kSweepAt = 64;

  std::filesystem::path dir_;
  std::unique_ptr<SdlMixerBackend> mixer_;
  bool tried_ = false;
  std::map<int, Voice> voices_;
  int next_voice_ = 1;
  float master_ = 1;
  bool global_pause_ = false;
};

}  // namespace platform
