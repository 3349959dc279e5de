// The program: reads the command line, builds the game and runs it in a window, or
// headless (tests, autoplay, screenshots) when there is no display or it is asked to.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "game/GameRegistry.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"
#include "platform/core/HeapPolicy.hpp"
#include "platform/core/Missing.hpp"
#include "platform/net/sdl/SdlUrlLauncher.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/render/sdl/SdlPictureDecoder.hpp"

namespace {

constexpr double kHeadlessSeconds = 5.0;  // a plain headless run shows the first scene this long

struct CommandLine {
  bool headless = false;
  bool autoplay = false;
  bool verbose = false;
  bool full_redraw = false;
  std::string screenshots;
  int shot_width = 1200, shot_height = 800;
  int scene = 0;
  std::string prefs;
  std::string settings;
  std::string assets;
};

void usage(std::FILE* to) {
  std::fputs(
      "usage: little_metro [--headless] [--autoplay] [--screenshots DIR] [--scene N]\n"
      "                    [--prefs DIR] [--settings FILE] [--assets DIR] [--full-redraw] [--verbose]\n"
      "  --headless         no window: a fixed frame step, nothing drawn on screen\n"
      "  --autoplay         play every built station with scripted input; exit 0 when all are done\n"
      "  --screenshots DIR  save DIR/NAME.png at the key moments\n"
      "  --screen WxH       the screenshots' size in pixels (1200x800)\n"
      "  --scene N          start at build index N\n"
      "  --prefs DIR        keep the preference store in DIR\n"
      "  --settings FILE    settings that override assets/settings.yaml\n"
      "  --assets DIR       scenes, settings, art and sounds from DIR instead of the built-in folder\n"
      "  --full-redraw      the window draws every frame whole, even one like the last\n"
      "  --verbose          the game's log lines on the terminal too (they always go to\n"
      "                     little_metro.log in the data folder; warnings are always shown)\n",
      to);
}

// Empty on a bad command line (already reported).
std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "little_metro: %s needs %s\n", a.c_str(), what);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--full-redraw") {
      cl.full_redraw = true;
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--screenshots" || a == "--prefs" || a == "--settings" || a == "--assets") {
      const char* v = value(a == "--settings" ? "a file" : "a folder");
      if (!v) return std::nullopt;
      (a == "--screenshots" ? cl.screenshots : a == "--prefs" ? cl.prefs : a == "--settings" ? cl.settings : cl.assets) = v;
    } else if (a == "--screen") {
      const char* v = value("a size such as 2340x1080");
      if (!v) return std::nullopt;
      int w = 0, h = 0;
      char tail = 0;
      if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "little_metro: --screen wants WIDTHxHEIGHT, got '%s'\n", v);
        return std::nullopt;
      }
      cl.shot_width = w;
      cl.shot_height = h;
    } else if (a == "--scene") {
      const char* v = value("a build index");
      if (!v) return std::nullopt;
      char* end = nullptr;
      long n = std::strtol(v, &end, 10);
      if (*v == '\0' || *end != '\0' || n < 0 || n > 1000) {
        std::fprintf(stderr, "little_metro: --scene wants a build index, got '%s'\n", v);
        return std::nullopt;
      }
      cl.scene = static_cast<int>(n);
    } else if (a == "--help" || a == "-h") {
      usage(stdout);
      std::exit(0);
    } else {
      std::fprintf(stderr, "little_metro: unknown option '%s'\n", a.c_str());
      usage(stderr);
      return std::nullopt;
    }
  }
  return cl;
}

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The whole program but SDL's final shutdown; every SDL object is gone when it returns.
int run(const CommandLine* cl, std::chrono::steady_clock::time_point started) {
  platform::AppOptions options;
  options.first_scene = cl->scene;
  options.prefs_dir = cl->prefs;
  options.verbose = cl->verbose;
  options.settings_file = cl->settings;
  if (!cl->assets.empty()) options.asset_dir = cl->assets;
  options.install_game = install_game;

  // A window plays real sound and opens real links; headless keeps the models tests
  // and autoplay rely on.
  const bool want_window = !cl->headless && platform::SdlApp::display_available();
  platform::ServiceOptions services;
  std::string audio_error;
  if (want_window) {
    auto mixer = std::make_unique<platform::SdlMixerBackend>(options.asset_dir / "audio");
    if (mixer->open()) {
      services.audio = std::move(mixer);
    } else {
      audio_error = mixer->error();
    }
    services.url_launcher = std::make_unique<platform::SdlUrlLauncher>();
  }
  platform::Application app(std::move(options), std::move(services));
  platform::Engine& engine = app.engine();
  engine.system<platform::RuntimePictures>().set_decoder(platform::sdl_decodes_picture);
  if (!audio_error.empty()) engine.log().warn("no sound device (" + audio_error + "): sounds are silent");
  if (engine.current_scene() != cl->scene) {
    std::fprintf(stderr, "little_metro: cannot start at scene %d\n", cl->scene);
    return 2;
  }

  platform::SdlScreenshotSink* sink = nullptr;
  if (!cl->screenshots.empty()) {
    // Headless, the pictures' shape is the screen's.
    if (!want_window) engine.system<platform::RenderSystem>().set_screen(cl->shot_width, cl->shot_height);
    platform::PictureFolders folders = platform::PictureFolders::defaults();
    folders.art = app.options().asset_dir / "art";
    sink = &engine.install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(engine, cl->screenshots, folders,
                                                                                     cl->shot_width, cl->shot_height);
  }

  std::unique_ptr<platform::SdlApp> window;
  if (want_window) {
    platform::WindowOptions shape;
    shape.full_redraw = cl->full_redraw;
    window = std::make_unique<platform::SdlApp>(app, shape);
    if (!window->ok()) {
      engine.log().warn("no window: running headless");
      window.reset();
    }
  }

  platform::HeadlessDriver driver(engine);
  if (cl->autoplay) {
    if (window) driver.set_after_frame([&window] { window->show_frame(); });
    bool done = false;
    try {
      done = run_autoplay(app, driver);
    } catch (const platform::Missing& m) {
      // The script looks things up outside the engine's fault boundary: a scene that
      // lacks what it drives ends the run here, named.
      engine.log().error("autoplay: scene '" + engine.current_scene_name() + "' has no " + m.what());
    }
    engine.log().info(done ? "autoplay: finished" : "autoplay: did not finish");
    return done && app.scene_errors() == 0 ? 0 : 1;
  }

  if (window) {
    bool timed = false;
    while (window->step()) {
      if (!timed && window->frames_presented() > 0) {
        timed = true;
        engine.log().info("first frame drawn after " + std::to_string(static_cast<int>(ms_since(started))) + " ms");
      }
    }
    engine.log().info("window: " + std::to_string(window->frames_presented()) + " frames drawn, " +
                      std::to_string(window->frames_skipped()) + " unchanged ones skipped");
    return 0;
  }

  driver.frame();
  if (sink) {
    sink->capture("scene_" + std::to_string(cl->scene) + "_start");
    engine.log().info("first frame drawn after " + std::to_string(static_cast<int>(ms_since(started))) + " ms");
  }
  driver.seconds(kHeadlessSeconds);
  if (sink) sink->capture("scene_" + std::to_string(cl->scene) + "_end");
  // Every fault of a scene or settings file was logged with its position; a headless run says so.
  return app.scene_errors() + app.settings_errors() > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  platform::set_heap_policy();
  std::optional<CommandLine> cl = parse(argc, argv);
  if (!cl) return 2;
  int code = run(&*cl, started);
  platform::SdlApp::quit_sdl();
  return code;
}
