// Installs this module's service and declares its components to the registry.
#include "platform/engine/Engine.hpp"
#include "platform/tween/TweensSetup.hpp"
#include "platform/scene/Registry.hpp"
#include "platform/tween/PresetTweens.hpp"
#include "platform/tween/TweenPaths.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace platform {

// The TweenSystem is installed before the component types are declared to the registry that
// engine.types() holds.
void install_tweens(Engine& engine) {
  engine.install<TweenSystem>(engine);
  Registry r(engine.types());
  // The field goes through a reader function instead of a member pointer, so read_preset_tweens
  // receives the YAML node and the load context itself. "Play" is the operation's registered name.
  r.component<PresetTweens>("PresetTweens")
      .field("tweens", std::function<bool(PresetTweens&, const YamlNode&, LoadContext&)>(read_preset_tweens))
      .op("Play", &PresetTweens::Play);
  r.component<TweenPaths>("TweenPaths")
      .field("paths", std::function<bool(TweenPaths&, const YamlNode&, LoadContext&)>(read_tween_paths));
}

}  // namespace platform
