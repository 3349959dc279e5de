#include "platform/app/EngineSetup.hpp"

#include "platform/ads/AdsSetup.hpp"
#include "platform/anim/AnimationSetup.hpp"
#include "platform/audio/AudioSetup.hpp"
#include "platform/hint/HintSetup.hpp"
#include "platform/input/InputSetup.hpp"
#include "platform/net/NetSetup.hpp"
#include "platform/physics/PhysicsSetup.hpp"
#include "platform/render/RenderSetup.hpp"
#include "platform/tween/TweensSetup.hpp"
#include "platform/ui/UiSetup.hpp"

namespace platform {

void install_engine_services(Engine& engine, ServiceOptions options) {
  // Frame phases run in installation order within a phase.
  install_input(engine);
  install_tweens(engine);
  install_animation(engine);
  install_physics(engine);
  install_render(engine);
  // After input and render: it is their pointer layer and UI painter.
  install_ui(engine);
  install_audio(engine, std::move(options.audio));
  // Points into the UI and plays its cues: after both.
  install_hint(engine);
  // The parental gate is made of UI objects.
  install_net(engine, std::move(options.url_launcher), std::move(options.http));
  // Its screens are UI objects and ask the parental gate.
  install_ads(engine);
}

}  // namespace platform
