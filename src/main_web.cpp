// The web page's program: the game filling the browser window, its preference store
// kept in the browser's storage. The page's address may ask for "?autoplay" (play
// every built station with scripted input, watched at the display's pace;
// "?autoplay=N" shows only every Nth frame, N times as fast) and "?scene=N" (start at
// build index N) and "?settings=NAME.yaml" (settings beside the page override the
// packed ones; page.js fetches them). One that cannot be used starts the plain game
// (StartParameters.hpp).
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRegistry.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/app/web/BrowserPage.hpp"
#include "platform/app/web/StartParameters.hpp"
#include "platform/app/web/WebLoop.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"
#include "platform/net/web/WebUrlLauncher.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/sdl/WindowRenderer.hpp"
#include "platform/scene/SceneFile.hpp"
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

// The start the page's address asks for, checked against the scene list.
platform::web::StartPlan start_plan(const platform::AppOptions& options) {
  platform::web::StartRequest request;
  request.scene = platform::web::url_parameter("scene");
  request.autoplay = platform::web::url_parameter("autoplay");
  request.settings = platform::web::url_parameter("settings");
  std::error_code ec;
  request.settings_fetched = std::filesystem::exists(kSettingsFile, ec);
  for (const std::string& name : platform::web::url_parameter_names())
    if (name != "scene" && name != "autoplay" && name != "settings") request.others.push_back(name);
  platform::Log quiet;  // the application reads the list again and reports its faults
  const auto scenes = platform::read_scene_list(options.asset_dir / "scenes" / "build.yaml", quiet);
  return platform::web::plan_start(request, static_cast<int>(scenes.size()));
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
  const platform::web::StartPlan start = start_plan(options);
  options.first_scene = start.scene;
  options.prefs_dir = kPrefsDir;
  options.prefs_held_elsewhere = platform::web::store_held_elsewhere();
  options.verbose = true;       // the browser console is the terminal
  options.log_to_file = false;  // the storage keeps the preferences only
  if (start.use_settings) options.settings_file = kSettingsFile;
  options.install_game = install_game;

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
  for (const std::string& w : start.warnings) engine.log().warn(w);
  if (engine.current_scene() < 0) engine.log().error("no scene started: the scene list is empty or unreadable");
  engine.log().info("started at scene " + std::to_string(engine.current_scene()) + " (" + engine.current_scene_name() +
                    ")" + (start.autoplay_speed > 0 ? ", autoplay every " + std::to_string(start.autoplay_speed) : ""));
  if (!audio_error.empty()) engine.log().warn("no sound (" + audio_error + "): sounds are silent");
  // The browser's storage is small and a player cannot clear it by hand: one damaged
  // copy is kept to look at, no more.
  engine.preferences().set_damaged_kept(1);
  if (engine.preferences().owner()) {
    engine.preferences().set_after_write(platform::web::persist_preferences);
    platform::web::persist_preferences();  // what the first scene stored before the hook
  }

  platform::WindowOptions window;
  window.host_paced = true;
  game->window = std::make_unique<platform::SdlApp>(*game->app, window);
  if (!game->window->ok()) {
    engine.log().error("no canvas to draw on: the game cannot start");
    return 1;
  }
  // The page asked the canvas to keep its pixels: frames are then drawn on it only
  // where they change.
  game->window->backend()->set_window_keeps_frame(platform::web::canvas_keeps_pixels());
  engine.system<platform::RenderSystem>().set_device(platform::web::screen_device());
  game->loop = std::make_unique<platform::WebLoop>(*game->app, *game->window);
  if (start.autoplay_speed > 0) autoplay(*game, start.autoplay_speed);
  game->loop->start();
  return 0;
}
