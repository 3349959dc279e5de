/*
 * Small scene queries and a failure report, all reaching the engine through the player's driver.
 */
#include "shell/autoplay/PlayHelpers.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/tween/Tween.hpp"

namespace play_helpers {

platform::Engine& engine_of(PlayContext& play) { return play.driver.engine(); }

bool stuck(PlayContext& play, const std::string& station, const std::string& where) {
  engine_of(play).log().error("autoplay: " + station + ": stuck " + where);
  // Lets a player log and give up in one return statement.
  return false;
}

platform::GameObject* active(PlayContext& play, const std::string& name) {
  return engine_of(play).scene().try_find(name);
}

// Null gives false, so a lookup by active can be passed straight in.
bool at_rest(const platform::GameObject* o, float x) {
  return o && std::fabs(o->position().x - x) < 0.01f && !platform::tween::is_tweening(*o);
}

}  // namespace play_helpers
