// Puts every engine service into an engine and declares their components to the
// scene-file registry. Front ends and tests call this once per engine.
#pragma once
#include <memory>

#include "platform/audio/AudioBackend.hpp"
#include "platform/net/UrlLauncher.hpp"

namespace platform {

class Engine;

struct ServiceOptions {
  // Null: the headless mixer model.
  std::unique_ptr<AudioBackend> audio;
  // Null: the recording launcher (headless); the window build passes the system's.
  std::unique_ptr<UrlLauncher> url_launcher;
};

void install_engine_services(Engine& engine, ServiceOptions options = {});

// One per module, called by install_engine_services.
void install_tweens(Engine& engine);
void install_animation(Engine& engine);
void install_physics(Engine& engine);
void install_input(Engine& engine);
void install_render(Engine& engine);
void install_audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
void install_ui(Engine& engine);
void install_net(Engine& engine, std::unique_ptr<UrlLauncher> launcher);
void install_ads(Engine& engine);

}  // namespace platform
