// What the scripted players ask of the scene, written once.
#pragma once
#include <string>

#include "shell/autoplay/PlayContext.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace play_helpers {

platform::Engine& engine_of(PlayContext& play);
// Logs where the player got stuck, as an error of that station's player; false.
bool stuck(PlayContext& play, const std::string& station, const std::string& where);
// The object by name among the active ones; null when absent.
platform::GameObject* active(PlayContext& play, const std::string& name);
// There at x (to a hundredth) and not moved by a tween.
bool at_rest(const platform::GameObject* o, float x);

}  // namespace play_helpers
