/*
 * Freezes game time and audio when an ad opens and restores both when it closes, after recording
 * each event string.
 */
#include "promo/AdPauseListener.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/store/PreferenceStore.hpp"

void AdPauseListener::onAdEventReceived(const std::string& ev) {
  engine().preferences().set_string("a", ev);
  auto pause = [this](bool paused) {
    engine().clock().set_time_scale(paused ? 0.0f : 1.0f);
    if (auto* audio = engine().try_system<platform::AudioSystem>()) audio->set_paused(paused);
  };
  // Both states are absolute, so VIDEOBEGAN after DISPLAYEDINTER leaves the time scale at 0.
  if (ev == "DISPLAYEDINTER" || ev == "VIDEOBEGAN") {
    pause(true);
  } else if (ev == "HIDDENINTER" || ev == "VIDEOSTOPPED") {
    pause(false);
  }
}
