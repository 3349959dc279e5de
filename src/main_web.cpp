// The web page's program: the game filling the browser window, its preference store
// kept in the browser's storage. The page's address may ask for "?autoplay" (play
// every built station with scripted input, watched at the display's pace;
// "?autoplay=N" shows only every Nth frame, N times as fast) and "?scene=N" (start at
// build index N) and "?settings=NAME.yaml" (settings beside the page override the
// packed ones; page.js fetches them).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/GameRegistry.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/app/web/BrowserPage.hpp"
#include "platform/app/web/WebLoop.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"
#include "platform/net/web/WebUrlLauncher.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/store/PreferenceStore.hpp"

namespace {

// page.js mounts the browser's storage here before the program starts, and puts the
// settings asked for by the address here.
constexpr const char* kPrefsDir = "/prefs";
constexpr const char* kSettingsFile = "/settings.yaml";

// What keeps running after main returns, for as long as the page is open.
struct WebGame {
  std::unique_ptr<platform::Application> app;
  std::unique_ptr<platform::SdlApp> window;
  std::unique_ptr<platform::WebLoop> loop;
};

// A whole number from the page's address; fallback when absent or not one.
int number_parameter(const char* name, int fallback, int max) {
  std::optional<std::string> value = platform::web::url_parameter(name);
  if (!value) return fallback;
  char* end = nullptr;
  long n = std::strtol(value->c_str(), &end, 10);
  return (!value->empty() && *end == '\0' && n >= 0 && n <= max) ? static_cast<int>(n) : fallback;
}

// The scripted player runs as one long call; after every speed-th of its frames the
// browser gets control to show the frame just drawn.
void autoplay(WebGame& game, int speed) {
  platform::Engine& e = game.app->engine();
  platform::HeadlessDriver driver(e);
  double resumed = platform::web::page_ms();
  long frames = 0;
  driver.set_after_frame([&game, &resumed, &frames, speed] {
    const bool shown = ++frames % speed == 0;
    if (shown) game.window->show_frame();
    game.loop->frame_done(platform::web::page_ms() - resumed);
    if (shown) platform::web::wait_for_next_display_frame();
    resumed = platform::web::page_ms();
  });
  bool done = run_autoplay(*game.app, driver);
  game.loop->times().report();
  e.log().info(done && game.app->scene_errors() == 0 ? "autoplay: finished" : "autoplay: did not finish");
}

}  // namespace

int main() {
  platform::AppOptions options;
  options.first_scene = number_parameter("scene", 0, 1000);
  options.prefs_dir = kPrefsDir;
  options.verbose = true;       // the browser console is the terminal
  options.log_to_file = false;  // the storage keeps the preferences only
  if (std::error_code ec; std::filesystem::exists(kSettingsFile, ec)) options.settings_file = kSettingsFile;
  options.install_game = [](platform::Engine& e) { register_game_behaviours(e.types()); };

  platform::ServiceOptions services;
  // The browser holds the sound back until the first touch (page.js resumes it).
  auto mixer = std::make_unique<platform::SdlMixerBackend>(options.asset_dir / "audio");
  std::string audio_error;
  if (mixer->open()) {
    services.audio = std::move(mixer);
  } else {
    audio_error = mixer->error();
  }
  services.url_launcher = std::make_unique<platform::WebUrlLauncher>();

  auto* game = new WebGame;  // lives as long as the page; the browser ends it
  game->app = std::make_unique<platform::Application>(std::move(options), std::move(services));
  platform::Engine& engine = game->app->engine();
  if (!audio_error.empty()) engine.log().warn("no sound (" + audio_error + "): sounds are silent");
  engine.preferences().set_after_write(platform::web::persist_preferences);
  platform::web::persist_preferences();  // what the first scene stored before the hook

  platform::WindowOptions window;
  window.host_paced = true;
  game->window = std::make_unique<platform::SdlApp>(*game->app, window);
  if (!game->window->ok()) {
    engine.log().error("no canvas to draw on: the game cannot start");
    return 1;
  }
  engine.system<platform::RenderSystem>().set_device(platform::web::screen_device());
  game->loop = std::make_unique<platform::WebLoop>(*game->app, *game->window);
  if (platform::web::url_parameter("autoplay")) autoplay(*game, std::max(1, number_parameter("autoplay", 1, 1000)));
  game->loop->start();
  return 0;
}
