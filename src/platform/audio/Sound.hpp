// A sound object: one clip (a file stem under assets/audio) played on its object.
// Scene name "Sound"; operations "Play", "Stop", "Pause", "Resume".
#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace platform {

class Sound : public Component {
 public:
  std::string clip;  // "click_a", "music_loop"
  float volume = 1;  // 0..1, times the master volume
  bool loop = false;
  bool play_on_start = false;  // plays each time its object becomes active
  bool music = false;          // on the music channel, else on the sounds channel

  Sound() = default;
  // A copy has the fields, not the voice.
  Sound(const Sound&) = default;
  ~Sound() override;

  // From the start; on an inactive object nothing sounds. A missing or broken file logs
  // once and stays silent.
  void play();
  void stop();
  // Holds this sound where it is; resume() goes on from there, play() starts over.
  void pause();
  void resume();
  // True while the clip would sound: not after its end (unless looping), not while this
  // sound is paused. The global pause holds it without ending it, so it stays true.
  bool is_playing() const;
  bool paused() const { return paused_; }
  void set_volume(float v);

  // The mixer's voice, 0 when none (AudioSystem).
  int voice() const { return voice_; }

 protected:
  void on_activation_changed(bool active) override;

 private:
  friend class AudioSystem;
  Unshared<int> voice_;
  Unshared<bool> paused_;
};

}  // namespace platform
