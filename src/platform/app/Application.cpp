/*
 * Builds the game around one engine: settings are merged first, then the preference store, the
 * services and the game's own behaviours go in, and only after that is the first scene loaded.
 * Scene loads go through the callback given with the scene list, which adds each load's errors to
 * the running total. A reload from disk is tried on a throwaway engine before the running one is
 * touched.
 */
#include "platform/app/Application.hpp"

#include <cstdlib>

#include "platform/audio/HeadlessMixer.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/store/PreferenceStore.hpp"

namespace platform {

std::filesystem::path Application::default_prefs_dir() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "little-metro";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "little-metro";
  return std::filesystem::current_path() / "prefs";
}

Application::Application(AppOptions options, ServiceOptions services)
    : options_(std::move(options)), engine_(std::make_unique<Engine>(options_.seed)) {
  Engine& e = *engine_;
  e.log().set_echo(options_.echo_log);
  e.log().set_verbose(options_.verbose);
  // The engine gets a pointer, not a copy. settings_ is declared before engine_, so it is
  // destroyed after it.
  e.set_settings(&settings_);
  settings_errors_ += settings_.merge_file(options_.asset_dir / "settings.yaml", e.log());
  // A broken override file leaves the game on the built-in settings.
  if (!options_.settings_file.empty()) settings_errors_ += settings_.merge_file(options_.settings_file, e.log());
  // Applied after both files, so a single override wins over either of them.
  for (const auto& [key, value] : options_.setting_overrides) settings_.set(key, value);

  std::filesystem::path prefs = options_.prefs_dir.empty() ? default_prefs_dir() : options_.prefs_dir;
  std::error_code ec;
  // The error-code overload does not throw on a file system error: the failure is logged and
  // start-up goes on.
  std::filesystem::create_directories(prefs, ec);
  if (ec) e.log().error("cannot create the preference folder " + prefs.string() + ": " + ec.message());
  if (options_.log_to_file && !e.log().open_file(prefs / kLogFileName))
    e.log().warn("cannot write the log file " + (prefs / kLogFileName).string());
  // The store's format is its own; earlier builds named the file as if it were YAML.
  e.set_preferences(std::make_unique<PreferenceStore>(
      prefs / "preferences.store", e.log(), prefs / "preferences.yaml",
      options_.prefs_held_elsewhere ? PreferenceStore::Owner::AnotherCopy : PreferenceStore::Owner::ByLockFile));

  if (!services.audio) services.audio = std::make_unique<HeadlessMixer>(options_.asset_dir / "audio");
  install_engine_services(e, std::move(services));
  if (options_.install_game) options_.install_game(e);

  // The callback captures this, so the Application must stay at its address for as long as the
  // engine may load scenes.
  e.set_scene_list(read_scene_list(options_.asset_dir / "scenes" / "build.yaml", e.log(), &scene_errors_),
                   [this](Engine& engine, const SceneEntry& entry) {
                     scene_errors_ += static_cast<int>(
                         load_scene_file(engine, entry.file, options_.asset_dir, options_.emoji_dir).errors.size());
                   });
  if (!e.scene_list().empty()) e.load_scene_now(options_.first_scene);
}

bool Application::reload_scene_file() {
  Engine& e = *engine_;
  // A negative index means no scene is current, and it must not reach the lookup below.
  if (e.current_scene() < 0) return false;
  const SceneEntry& entry = e.scene_list().at(e.current_scene());
  // The trial engine shares the seed, settings and game behaviours, but has default services and
  // no preference store set here. Errors it finds are logged on the real engine and are not added
  // to scene_errors_.
  Engine scratch(options_.seed);
  scratch.log().set_echo(false);
  scratch.set_settings(&settings_);
  install_engine_services(scratch);
  if (options_.install_game) options_.install_game(scratch);
  SceneLoadResult result = load_scene_file(scratch, entry.file, options_.asset_dir, options_.emoji_dir);
  if (!result.ok()) {
    for (auto& err : result.errors) e.log().error(err.text());
    e.log().warn("kept the running scene: " + entry.file.string() + " has " + std::to_string(result.errors.size()) +
                 " error(s)");
    return false;
  }
  e.reload_scene();
  return true;
}

}  // namespace platform
