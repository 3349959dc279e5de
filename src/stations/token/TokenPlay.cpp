// The token counter played as a child would: wait for the machine, press a flag for
// each passenger, wait for the token, press "next1"; until the map comes back.
#include "stations/token/TokenPlay.hpp"

#include <array>
#include <string>

#include "shell/autoplay/PlayContext.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tween.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/flow/Stations.hpp"

namespace {

// One destination per passenger; the same one twice on purpose.
constexpr std::array<const char*, 3> kChoices = {"china", "USA", "china"};

bool fail(PlayContext& play, const std::string& what) {
  play.driver.engine().log().error("autoplay: token counter: " + what);
  return false;
}

// The object is there and has stopped moving.
bool settled(platform::Engine& e, const char* name) {
  platform::GameObject* o = e.scene().try_find(name);
  return o && !platform::tween::is_tweening(*o);
}

}  // namespace

bool play_token_station(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  if (!d.run_until([&] { return at_station(e); }, 5)) return fail(play, "the scene never came");
  // The opening is over when the cover is gone and the machine has landed.
  auto ready = [&] { return !e.scene().try_find("Black") && settled(e, "Machine"); };
  if (!d.run_until(ready, 8)) return fail(play, "the opening never ended");
  d.seconds(0.3);
  play.shot("token_machine");

  for (size_t k = 0; k < kChoices.size(); ++k) {
    d.tap_object(kChoices.at(k));
    if (!d.run_until([&] { return settled(e, "Token") && settled(e, "next1"); }, 4))
      return fail(play, "no token after pressing " + std::string(kChoices.at(k)));
    if (k == 0) play.shot("token_given");
    d.seconds(0.3);
    d.tap_object("next1");
    d.seconds(0.5);
  }
  if (!d.run_until([&] { return in_scene(e, scenes::kMap); }, 5)) return fail(play, "the map never came back");
  return true;
}
