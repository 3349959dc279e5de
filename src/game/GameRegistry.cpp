/*
 * Fills the engine's type table in a fixed sequence, from helpers and shell through the stations
 * to the promotion, then adds the services that run on the engine. install_game registers first,
 * so the gate and the sound settings meet a filled table.
 */
#include "game/GameRegistry.hpp"

#include "game/StationModules.hpp"
#include "helpers/HelpersRegistry.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Registry.hpp"
#include "promo/config/ConfigRegistry.hpp"
#include "promo/panels/PanelsRegistry.hpp"
#include "promo/PromoRegistry.hpp"
#include "shell/ShellRegistry.hpp"
#include "shell/gate/GateControls.hpp"
#include "shell/settings/SoundSettings.hpp"

void register_game_behaviours(platform::TypeTable& types) {
  platform::Registry registry(types);
  register_helper_behaviours(registry);
  register_shell_behaviours(registry);
  for (const StationModule& m : station_modules()) m.register_types(registry);
  register_config_behaviours(registry);
  register_panel_behaviours(registry);
  register_promo_behaviours(registry);
}

void install_game(platform::Engine& engine) {
  register_game_behaviours(engine.types());
  install_parental_gate(engine);
  sound_settings::apply(engine);
}
