/*
 * Sets up the menu on start, then polls the back key each update, while the buttons load the next
 * scene or open a link named by its setting.
 */
#include "shell/flow/MainScript.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/LinkGate.hpp"
#include "shell/game_state/GameManager.hpp"

void MainScript::start() {
  GameManager::Instance().IsToken = false;
  GameManager::Instance().IsTicker = false;
  if (platform::GameObject* play = engine().scene().try_find("Play")) platform::hint::arm_tap(*play);
  // The music comes from the loading scene; a run started on a later scene has none.
  if (platform::GameObject* bgs = engine().scene().try_find("BGS")) {
    platform::Sound& music = bgs->need<platform::Sound>();
    // The music may still be playing on a return to the menu; it is then left to run on.
    if (!music.is_playing()) music.play();
  }
}

void MainScript::update() {
  if (platform::input::back_key_held(engine())) engine().quit();
}

// Goes by scene number, 1 to 2 for example, so a scene inserted after the menu would be loaded
// instead.
void MainScript::Next() { engine().load_scene(engine().current_scene() + 1); }

void MainScript::P() { open_link("privacy_url"); }

void MainScript::M() { open_link("more_games_url"); }

void MainScript::open_link(const std::string& setting) {
  engine().system<platform::LinkGate>().open_link_setting(setting);
}
