// The grown-ups' switches for music and for every other sound, kept in the preference
// store (on unless switched off) and applied to the audio service at once.
#pragma once

namespace platform {
class Engine;
}

namespace sound_settings {

inline constexpr const char* kMusicOffKey = "MusicOff";
inline constexpr const char* kSoundsOffKey = "SoundsOff";

// What the store says, onto the audio service (at start).
void apply(platform::Engine& engine);
bool on(platform::Engine& engine, bool music);
// Kept, then applied.
void set(platform::Engine& engine, bool music, bool on);

}  // namespace sound_settings
