#include "platform/hint/HintSetup.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/hint/HintCue.hpp"
#include "platform/hint/HintSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

void install_hint(Engine& engine) {
  HintSystem& hints = engine.install<HintSystem>(engine);
  // After the UI's painter: the hand is drawn over everything it points at.
  if (auto* render = engine.try_system<RenderSystem>())
    render->add_ui_painter([&hints](Engine&, DrawList& list) { hints.paint(list); });
  Registry r(engine.types());
  r.component<HintCue>("HintCue").field("say", &HintCue::say).field("say_again", &HintCue::say_again);
  r.component<HintPace>("HintPace").field("first", &HintPace::first).field("second", &HintPace::second);
}

}  // namespace platform
