// Puts every engine service into an engine and declares their components to the
// scene-file registry. Front ends and tests call this once per engine.
#pragma once
#include <memory>

#include "platform/audio/AudioBackend.hpp"
#include "platform/net/Http.hpp"
#include "platform/net/UrlLauncher.hpp"

namespace platform {

class Engine;

struct ServiceOptions {
  // Null: the headless mixer model.
  std::unique_ptr<AudioBackend> audio;
  // Null: the recording launcher (headless); the window build passes the system's.
  std::unique_ptr<UrlLauncher> url_launcher;
  // Null: libcurl.
  std::unique_ptr<HttpBackend> http;
};

void install_engine_services(Engine& engine, ServiceOptions options = {});

}  // namespace platform
