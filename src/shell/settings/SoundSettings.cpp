/*
 * Keeps the two sound switches in the preference store and passes them to the audio service;
 * either of the two services may be absent.
 */
#include "shell/settings/SoundSettings.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"

namespace sound_settings {

namespace {

const char* key_of(bool music) { return music ? kMusicOffKey : kSoundsOffKey; }

}  // namespace

bool on(platform::Engine& engine, bool music) {
  auto* store = engine.try_preferences();
  // The keys record "off", so 0 means on; without a store both switches count as on.
  return !store || store->get_int(key_of(music)) == 0;
}

void apply(platform::Engine& engine) {
  auto* audio = engine.try_system<platform::AudioSystem>();
  if (!audio) return;
  audio->set_channel_on(true, on(engine, true));
  audio->set_channel_on(false, on(engine, false));
}

void set(platform::Engine& engine, bool music, bool on) {
  if (auto* store = engine.try_preferences()) store->set_int(key_of(music), on ? 0 : 1);
  if (auto* audio = engine.try_system<platform::AudioSystem>()) audio->set_channel_on(music, on);
}

}  // namespace sound_settings
