// The game as an application: one engine with every service, the game's behaviours,
// the preference store, the settings and the scene list. Front ends (window,
// headless) create one and call step() once per frame.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/app/EngineSetup.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/engine/Settings.hpp"

namespace platform {

struct AppOptions {
  std::filesystem::path asset_dir = METRO_ASSET_DIR;  // scenes, settings, art, audio
  std::filesystem::path emoji_dir = METRO_EMOJI_DIR;  // the emoji pictures the scenes name
  std::filesystem::path prefs_dir;                    // empty: the per-user data folder
  std::filesystem::path settings_file;                // optional override of assets/settings.yaml
  // The front end found another copy holding the store (where files cannot be locked).
  bool prefs_held_elsewhere = false;
  // Single settings applied last, before any service is installed (command line, tests).
  std::map<std::string, std::string> setting_overrides;
  int first_scene = 0;
  uint32_t seed = 5489u;
  bool echo_log = true;     // warnings and errors to the terminal
  bool verbose = false;     // the game's own log lines to the terminal too
  bool log_to_file = true;  // every line to little_metro.log in the data folder
  // Declares the game's behaviours (and anything else the game adds to an engine).
  std::function<void(Engine&)> install_game;
};

class Application {
 public:
  explicit Application(AppOptions options, ServiceOptions services = {});

  Engine& engine() { return *engine_; }
  Settings& settings() { return settings_; }
  const AppOptions& options() const { return options_; }

  void step(double real_seconds) { engine_->step(real_seconds); }
  bool quit_requested() const { return engine_->quit_requested(); }
  // Desktop F5: reads the current scene's file again into a scratch engine first; with
  // errors they are logged and the running scene stays, else the scene reloads.
  bool reload_scene_file();

  // The data folder: preferences and the log file live here.
  static std::filesystem::path default_prefs_dir();
  static constexpr const char* kLogFileName = "little_metro.log";
  // Errors found in the scene files loaded so far (each was logged with its position).
  // A headless run ends non-zero when there were any.
  int scene_errors() const { return scene_errors_; }
  // Faults in the settings files (each logged with its position); the game runs on
  // whatever could be read.
  int settings_errors() const { return settings_errors_; }

 private:
  AppOptions options_;
  Settings settings_;
  std::unique_ptr<Engine> engine_;
  int scene_errors_ = 0;
  int settings_errors_ = 0;
};

}  // namespace platform
