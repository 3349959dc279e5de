/*
 * Plays clips through SDL_mixer, music on its single music stream and other clips on mixing
 * channels. A voice id leads through voices_ to a channel number, with -1 for the music stream,
 * and music_owner_ and channel_owner_ lead back to the voice. play() measures and loads a clip,
 * starts it and records both directions; stop(), playing() or a later play() on the same channel
 * clears them. When the constructor cannot open the mixer, open_ stays false and play() returns 0.
 */
#include "platform/audio/sdl/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/ClipFiles.hpp"
#include "platform/audio/sdl/QuietAlsa.hpp"

namespace platform {

namespace {

// Scales 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.7 gives 89.6, plus 0.5, cut to
// 90.
int mix_volume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

// Loaded clips; null entries remember files that would not load.
struct SdlMixerBackend::Clips {
  std::map<std::string, Mix_Chunk*> chunks;
  std::map<std::string, Mix_Music*> music;
  std::map<std::string, double> lengths;
};

SdlMixerBackend::SdlMixerBackend(std::filesystem::path audio_dir)
    : dir_(std::move(audio_dir)), clips_(std::make_unique<Clips>()) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    quiet_alsa_messages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error_ = std::string("no audio device: ") + SDL_GetError();
      return;
    }
    // Only audio started here is shut down again by the destructor.
    started_audio_ = true;
  }
  // The clips' own format (22 kHz mono): a chunk is decoded to the mixer's format once
  // on load, so a wider mixer would hold every clip several times over. SDL widens
  // for the device as it plays.
  if (Mix_OpenAudioDevice(kClipRate, AUDIO_S16SYS, 1, 512, nullptr, 0) != 0) {
    error_ = std::string("cannot open the mixer: ") + Mix_GetError();
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
  if (open_) {
    // Playback is halted before the clips are freed, and the clips are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : clips_->chunks)
      if (chunk) Mix_FreeChunk(chunk);
    for (auto& [name, music] : clips_->music)
      if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
  }
  if (started_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SdlMixerBackend::clip_file(const std::string& clip) const {
  return platform::clip_file(dir_, clip);
}

double SdlMixerBackend::clip_length(const std::string& clip) {
  if (!open_) return 0;
  if (auto it = clips_->lengths.find(clip); it != clips_->lengths.end()) return it->second;
  // From the header: a clip is loaded only when it first plays.
  const std::filesystem::path file = clip_file(clip);
  double length = file.empty() ? 0 : clip_length_seconds(file);
  clips_->lengths[clip] = length;
  return length;
}

bool SdlMixerBackend::load(const std::string& clip) {
  const std::string file = clip_file(clip).string();
  if (is_music(clip)) {
    auto it = clips_->music.find(clip);
    if (it == clips_->music.end()) it = clips_->music.emplace(clip, Mix_LoadMUS(file.c_str())).first;
    return it->second != nullptr;
  }
  auto it = clips_->chunks.find(clip);
  if (it == clips_->chunks.end()) it = clips_->chunks.emplace(clip, Mix_LoadWAV(file.c_str())).first;
  return it->second != nullptr;
}

int SdlMixerBackend::play(const std::string& clip, float volume, bool loop) {
  // clip_length runs first: it gives 0 while the mixer is closed, so nothing is loaded then, and
  // it applies the same clip rules as the headless mixer.
  if (clip_length(clip) <= 0 || !load(clip)) return 0;
  Voice v;
  v.volume = volume;
  if (is_music(clip)) {
    if (Mix_PlayMusic(clips_->music.at(clip), loop ? -1 : 0) != 0) return 0;
    // The new music has taken the stream, so the voice that held it is dropped and its id no
    // longer counts as playing.
    if (music_owner_ != 0) voices_.erase(music_owner_);
    v.channel = -1;
  } else {
    int ch = Mix_PlayChannel(-1, clips_->chunks.at(clip), loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy
    // SDL picked a free channel, so a voice still recorded on it has ended without playing()
    // noticing; its entry goes now.
    if (channel_owner_[ch] != 0) voices_.erase(channel_owner_[ch]);
    v.channel = ch;
  }
  const int id = next_voice_++;
  voices_[id] = v;
  if (v.channel < 0) {
    music_owner_ = id;
    apply_music_volume();
  } else {
    channel_owner_[v.channel] = id;
    Mix_Volume(v.channel, mix_volume(volume));
  }
  // A clip started during the global pause is held at once.
  apply_pause(v);
  return id;
}

void SdlMixerBackend::apply_pause(const Voice& v) {
  // Either pause holds a voice, so lifting one leaves it held by the other.
  const bool hold = v.paused || global_pause_;
  if (v.channel < 0) {
    if (hold) Mix_PauseMusic();
    else Mix_ResumeMusic();
  } else {
    if (hold) Mix_Pause(v.channel);
    else Mix_Resume(v.channel);
  }
}

void SdlMixerBackend::apply_music_volume() {
  // The master volume of SDL_mixer leaves the music stream alone.
  auto it = voices_.find(music_owner_);
  // The master is multiplied in here: a voice at 0.5 under a master of 0.5 gives 0.25, or 32 of
  // 128. Without a music voice the master alone is set.
  Mix_VolumeMusic(mix_volume((it == voices_.end() ? 1.0f : it->second.volume) * master_));
}

void SdlMixerBackend::stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // A voice found here is the present owner of its channel, since play() drops the previous one,
  // so the halt cannot hit another voice's clip.
  if (it->second.channel < 0) {
    Mix_HaltMusic();
    music_owner_ = 0;
  } else {
    Mix_HaltChannel(it->second.channel);
    channel_owner_[it->second.channel] = 0;
  }
  voices_.erase(it);
}

void SdlMixerBackend::set_paused(int voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = paused;
  apply_pause(it->second);
}

void SdlMixerBackend::set_volume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (it->second.channel < 0) apply_music_volume();
  else Mix_Volume(it->second.channel, mix_volume(volume));
}

bool SdlMixerBackend::playing(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  // Paused channels and music count as playing, as they should.
  const bool on = it->second.channel < 0 ? Mix_PlayingMusic() != 0 : Mix_Playing(it->second.channel) != 0;
  // A clip that ended by itself is cleared away here, when its state is asked for, and its id is
  // unknown from then on.
  if (!on) {
    if (it->second.channel < 0) music_owner_ = 0;
    else channel_owner_[it->second.channel] = 0;
    voices_.erase(it);
  }
  return on;
}

void SdlMixerBackend::set_master_volume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  Mix_MasterVolume(mix_volume(master_));
  apply_music_volume();
}

void SdlMixerBackend::set_global_pause(bool paused) {
  global_pause_ = paused;
  if (!open_) return;
  if (paused) {
    // The -1 stands for every channel. The voices' own paused flags stay untouched, so lifting the
    // pause can tell them apart.
    Mix_Pause(-1);
    Mix_PauseMusic();
    return;
  }
  // Only the voices that were not paused on their own go on.
  for (auto& [id, v] : voices_) apply_pause(v);
}

}  // namespace platform
