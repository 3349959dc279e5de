/*
 * Translates a pressed object's name into a call on the scene's pause menu. The comparison is
 * exact and other names do nothing, so renaming a button in the scene cuts it off from its action.
 */
#include "shell/pause/Pause_Menu_Get_Name.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "shell/pause/Pause_Menu_New.hpp"

namespace {

// The scene's first pause menu, looked up anew at each use.
Pause_Menu_New& menu(platform::Engine& e) {
  auto menus = e.scene().live_components<Pause_Menu_New>();
  // Throws instead of returning null, so on_press can use the result without a check.
  if (menus.empty()) throw platform::Missing("component Pause_Menu_New in the scene");
  return *menus.front();
}

}  // namespace

void Pause_Menu_Get_Name::on_press() {
  platform::Engine& e = engine();
  name = object().name();
  if (name == "PauseBtn") menu(e).pause();
  if (name == "close") menu(e).close();
  if (name == "home") menu(e).home();
  if (name == "restart") menu(e).restart();
  if (name == "back") menu(e).back();
  if (name == "rate") menu(e).rate();
  if (name == "fb") menu(e).facebook();
}
