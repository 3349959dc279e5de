// The program: reads the command line, builds the game and runs it in a window, or
// headless (tests, autoplay, screenshots) when there is no display or it is asked to.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/GameRegistry.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "game/autoplay/HintPlay.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/app/sdl/LateAudio.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "platform/core/HeapPolicy.hpp"
#include "platform/core/Missing.hpp"
#include "platform/net/sdl/SdlUrlLauncher.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/render/sdl/SdlPictureDecoder.hpp"

namespace {

constexpr double kHeadlessSeconds = 5.0;  // a plain headless run shows the first scene this long

// An empty string stands for an option that was not given, so passing "" to --prefs or --assets
// has the same effect as leaving the option out.
struct CommandLine {
  bool headless = false;
  bool autoplay = false;
  bool autoplay_hints = false;
  // A fixed default: runs without --seed all start from the same number.
  uint32_t seed = 5489u;
  bool verbose = false;
  bool touch = false;
  bool full_redraw = false;
  std::string screenshots;
  int shot_width = 1200, shot_height = 800;
  int scene = 0;
  std::string prefs;
  std::string settings;
  std::string assets;
};

// The stream is the caller's choice: --help prints to stdout as a normal result, an unknown option
// to stderr as an error.
void usage(std::FILE* to) {
  std::fputs(
      "usage: little_metro [--headless] [--autoplay | --autoplay-hints] [--screenshots DIR]\n"
      "                    [--screen WxH] [--scene N] [--seed N] [--prefs DIR] [--settings FILE]\n"
      "                    [--assets DIR] [--full-redraw] [--touch] [--verbose]\n"
      "  --headless         no window: a fixed frame step, nothing drawn on screen\n"
      "  --autoplay         play every built station with scripted input; exit 0 when all are done\n"
      "                     (on a fresh store of its own, removed after, unless --prefs is given)\n"
      "  --autoplay-hints   play the whole game doing only what the hint's hand shows; exit 0\n"
      "                     when every station is done (a fresh store too, unless --prefs is given)\n"
      "  --screenshots DIR  save DIR/NAME.png at the key moments\n"
      "  --screen WxH       the headless view's and the screenshots' size in pixels, each side\n"
      "                     16 to 8192 (1200x800)\n"
      "  --seed N           the game's random numbers start from N\n"
      "  --touch            the screen is a phone's or tablet's (held upright narrower than\n"
      "                     600 pixels, it shows the picture asking to turn it)\n"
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
  // Options are read from left to right, and a repeated one overwrites the earlier value.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Fetches the argument after the current option and moves i past it, so the loop does not read
    // it as an option. Null means there was none, which has been reported already; callers just
    // return.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "little_metro: %s needs %s\n", a.c_str(), what);
        return nullptr;
      }
      // Whatever comes next is taken, even if it begins with dashes: "--prefs --headless" names a
      // folder called "--headless".
      return argv[++i];
    };
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--autoplay-hints") {
      cl.autoplay_hints = true;
    } else if (a == "--seed") {
      const char* v = value("a number");
      if (!v) return std::nullopt;
      char* end = nullptr;
      unsigned long n = std::strtoul(v, &end, 10);
      // The first test refuses an empty argument, the second trailing text such as "12x", and the
      // third a number too large for the 32-bit seed.
      if (*v == '\0' || *end != '\0' || n > 0xffffffffUL) {
        std::fprintf(stderr, "little_metro: --seed wants a number, got '%s'\n", v);
        return std::nullopt;
      }
      cl.seed = static_cast<uint32_t>(n);
    } else if (a == "--full-redraw") {
      cl.full_redraw = true;
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--touch") {
      cl.touch = true;
    } else if (a == "--screenshots" || a == "--prefs" || a == "--settings" || a == "--assets") {
      const char* v = value(a == "--settings" ? "a file" : "a folder");
      if (!v) return std::nullopt;
      (a == "--screenshots" ? cl.screenshots
       : a == "--prefs"     ? cl.prefs
       : a == "--settings"  ? cl.settings
                            : cl.assets) = v;
    } else if (a == "--screen") {
      const char* v = value("a size such as 2340x1080");
      if (!v) return std::nullopt;
      int w = 0, h = 0;
      char tail = 0;
      // The %c is there to catch trailing text: "2340x1080" fills two fields and passes,
      // "2340x1080p" fills three and "2340" only one, so both are refused.
      if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "little_metro: --screen wants WIDTHxHEIGHT, each side 16 to 8192 pixels, got '%s'\n", v);
        return std::nullopt;
      }
      cl.shot_width = w;
      cl.shot_height = h;
    } else if (a == "--scene") {
      const char* v = value("a build index");
      if (!v) return std::nullopt;
      char* end = nullptr;
      long n = std::strtol(v, &end, 10);
      // Only a rough limit, checked while n is still a long so that the cast to int cannot
      // overflow. Whether the scene exists is found out in run, once the application has tried to
      // start it.
      if (*v == '\0' || *end != '\0' || n < 0 || n > 1000) {
        std::fprintf(stderr, "little_metro: --scene wants a build index, got '%s'\n", v);
        return std::nullopt;
      }
      cl.scene = static_cast<int>(n);
    } else if (a == "--help" || a == "-h") {
      usage(stdout);
      // Leaves the program from inside parse, before any folder is made or the engine is built.
      std::exit(0);
    } else {
      std::fprintf(stderr, "little_metro: unknown option '%s'\n", a.c_str());
      usage(stderr);
      return std::nullopt;
    }
  }
  return cl;
}

// Uses the steady clock, so a change of the system time cannot distort a measurement.
double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A folder the program writes into must take a file; why not, when it does not.
std::string folder_problem(const std::filesystem::path& dir) {
  std::error_code ec;
  // Makes missing parent folders too; a folder that already exists is not an error.
  std::filesystem::create_directories(dir, ec);
  if (ec) return ec.message();
  // A plain string, not a path, because mkostemp writes the chosen name over the X's in place; the
  // same buffer then tells unlink which file to remove.
  std::string probe = (dir / ".probe-XXXXXX").string();
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  // errno is read at once, before another call can change it.
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

std::string count_word(int n) {
  static constexpr const char* kWords[] = {"none",  "one",   "two",  "three", "four",   "five",  "six",
                                           "seven", "eight", "nine", "ten",   "eleven", "twelve"};
  // Numbers outside the table fall back to digits: 0 gives "none", 12 gives "twelve" and 13 gives
  // "13".
  return n >= 0 && n <= 12 ? kWords[n] : std::to_string(n);
}

// "played 5 stations in 0.9 s; all five finished"
std::string autoplay_line(const AutoplaySummary& s, bool done, double seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", seconds);
  std::string line =
      "played " + std::to_string(s.played) + (s.played == 1 ? " station" : " stations") + " in " + time + " s; ";
  // Both conditions are needed: a run that ended early, or one with fewer stations finished than
  // played, takes the last line. With 5 played and 3 finished it reads "three finished, and the
  // run stopped there".
  if (done && s.finished == s.played) {
    if (s.played <= 2) return line + (s.played == 1 ? "it finished" : "both finished");
    return line + "all " + count_word(s.played) + " finished";
  }
  return line + count_word(s.finished) + " finished, and the run stopped there (see the errors above)";
}

constexpr const char* kNoDisplay =
    "little_metro: there is no display to open the game's window on.\n"
    "  To play, start it from a desktop (where DISPLAY or WAYLAND_DISPLAY is set).\n"
    "  To watch it play itself here: little_metro --headless --autoplay\n";

// The whole program but SDL's final shutdown; every SDL object is gone when it returns.
int run(const CommandLine* cl, std::chrono::steady_clock::time_point started) {
  platform::AppOptions options;
  options.first_scene = cl->scene;
  options.seed = cl->seed;
  options.prefs_dir = cl->prefs;
  options.verbose = cl->verbose;
  options.settings_file = cl->settings;
  // Set only when given, so that the default folder in AppOptions stays otherwise.
  if (!cl->assets.empty()) options.asset_dir = cl->assets;
  options.install_game = install_game;

  // A window plays real sound and opens real links; headless keeps the models tests
  // and autoplay rely on.
  const bool want_window = !cl->headless && platform::SdlApp::display_available();
  // Stops only when a window was expected and nothing on the command line can do without one. With
  // --headless, an autoplay or --screenshots, the run goes on headless.
  if (!want_window && !cl->headless && !cl->autoplay && !cl->autoplay_hints && cl->screenshots.empty()) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  platform::ServiceOptions services;
  // Null when there is no sound device left to open: in a headless run from the start, and in a
  // window once open_audio has run.
  platform::LateAudio* audio = nullptr;  // owned by the engine's audio service
  if (want_window) {
    auto late = std::make_unique<platform::LateAudio>(options.asset_dir / "audio");
    // The plain pointer is taken before the move, which leaves late empty.
    audio = late.get();
    services.audio = std::move(late);
    services.url_launcher = std::make_unique<platform::SdlUrlLauncher>();
  }
  // options is moved from here, so code further down reads app.options() instead.
  platform::Application app(std::move(options), std::move(services));
  platform::Engine& engine = app.engine();
  engine.system<platform::RuntimePictures>().set_decoder(platform::sdl_decodes_picture);
  // The sound device opens once the first frame is on the screen.
  auto open_audio = [&] {
    std::string error;
    if (audio && !audio->opened() && !audio->open(error))
      engine.log().warn("no sound device (" + error + "): sounds are silent");
    // Makes later calls do nothing, so the opening is tried, and a failure warned about, only
    // once.
    audio = nullptr;
  };
  // The application has already tried to load the first scene; a different current scene means
  // that the requested one did not start.
  if (engine.current_scene() != cl->scene) {
    std::fprintf(stderr, "little_metro: cannot start at scene %d\n", cl->scene);
    return 2;
  }

  // Headless, the view's shape (and the pictures') is the one asked for.
  if (!want_window) engine.system<platform::RenderSystem>().set_screen(cl->shot_width, cl->shot_height);
  if (!want_window && cl->touch) engine.system<platform::RenderSystem>().set_device({true, 1});
  // Stays null without --screenshots, so every use below tests it first.
  platform::SdlScreenshotSink* sink = nullptr;
  if (!cl->screenshots.empty()) {
    platform::PictureFolders folders = platform::PictureFolders::defaults();
    folders.art = app.options().asset_dir / "art";
    sink = &engine.install_as<platform::ScreenshotSink, platform::SdlScreenshotSink>(engine, cl->screenshots, folders,
                                                                                     cl->shot_width, cl->shot_height);
  }

  // Declared after app, so it is destroyed before the application it was built on.
  std::unique_ptr<platform::SdlApp> window;
  if (want_window) {
    platform::WindowOptions shape;
    shape.full_redraw = cl->full_redraw;
    window = std::make_unique<platform::SdlApp>(app, shape);
    if (!window->ok()) {
      engine.log().warn("no window: running headless");
      // From here on window itself, not want_window, decides how the run goes on.
      window.reset();
    }
  }

  // Both autoplays step the engine through this driver even when there is a window; the window
  // then only shows the frames.
  platform::HeadlessDriver driver(engine);
  if (cl->autoplay_hints) {
    if (window) driver.set_after_frame([&window] { window->show_frame(); });
    HintPlayReport report;
    if (sink) report.shot = [sink](const std::string& name) { sink->capture(name); };
    bool done = run_hint_autoplay(app, driver, report);
    engine.log().info(done ? "autoplay-hints: finished" : "autoplay-hints: did not finish: " + report.stuck);
    // Success needs both: a run that played to its end but met a scene error still returns 1.
    return done && app.scene_errors() == 0 ? 0 : 1;
  }
  if (cl->autoplay) {
    if (window)
      driver.set_after_frame([&window, &open_audio] {
        window->show_frame();
        // Runs after every frame, which is harmless because open_audio does its work only once.
        if (window->frames_presented() > 0) open_audio();
      });
    // Stays false if Missing ends the run, so the summary line and the exit code below count it as
    // unfinished.
    bool done = false;
    AutoplaySummary summary;
    const auto began = std::chrono::steady_clock::now();
    try {
      done = run_autoplay(app, driver, &summary);
    } catch (const platform::Missing& m) {
      // The script looks things up outside the engine's fault boundary: a scene that
      // lacks what it drives ends the run here, named.
      engine.log().error("autoplay: scene '" + engine.current_scene_name() + "' has no " + m.what());
    }
    engine.log().info(done ? "autoplay: finished" : "autoplay: did not finish");
    // The result goes to stdout whether or not the log is shown there; the milliseconds are
    // divided by 1000 for the seconds in the line.
    std::printf("%s\n", autoplay_line(summary, done, ms_since(began) / 1000).c_str());
    return done && app.scene_errors() == 0 ? 0 : 1;
  }

  if (window) {
    bool timed = false;
    while (window->step()) {
      // A step may pass without presenting a frame, so the start time is logged, and the sound
      // opened, at the first one really shown.
      if (!timed && window->frames_presented() > 0) {
        timed = true;
        engine.log().info("first frame drawn after " + std::to_string(static_cast<int>(ms_since(started))) + " ms");
        open_audio();
      }
    }
    engine.log().info("window: " + std::to_string(window->frames_presented()) + " frames drawn, " +
                      std::to_string(window->frames_skipped()) + " unchanged ones skipped");
    return 0;
  }

  // One frame is run first, so the start picture has something drawn to capture.
  driver.frame();
  if (sink) {
    // With --scene 3 the two pictures are named "scene_3_start" and "scene_3_end".
    sink->capture("scene_" + std::to_string(cl->scene) + "_start");
    engine.log().info("first frame drawn after " + std::to_string(static_cast<int>(ms_since(started))) + " ms");
  }
  driver.seconds(kHeadlessSeconds);
  if (sink) sink->capture("scene_" + std::to_string(cl->scene) + "_end");
  // Every fault of a scene or settings file was logged with its position; a headless run says so.
  return app.scene_errors() + app.settings_errors() > 0 ? 1 : 0;
}

}  // namespace

// Returns 2 when the start itself is impossible (a bad command line, an unusable folder, a scene
// that cannot start), 1 when there is no display or a headless or autoplay run had faults, and 0
// otherwise.
int main(int argc, char** argv) {
  // Taken before anything else, so the logged first-frame time includes the whole start.
  const auto started = std::chrono::steady_clock::now();
  platform::set_heap_policy();
  std::optional<CommandLine> cl = parse(argc, argv);
  if (!cl) return 2;
  // These are the two folders given by the user that the program writes into; they are tried
  // before the engine is built, so a bad one ends the run with a clear message.
  for (const auto& [option, dir] : {std::pair{"--screenshots", cl->screenshots}, std::pair{"--prefs", cl->prefs}}) {
    if (dir.empty()) continue;
    if (const std::string why = folder_problem(dir); !why.empty()) {
      std::fprintf(stderr, "little_metro: %s %s is not a folder the game can write in (%s)\n", option, dir.c_str(),
                   why.c_str());
      return 2;
    }
  }
  // The autoplay checks a build: it never plays into a child's real progress.
  std::filesystem::path own_store;
  if ((cl->autoplay || cl->autoplay_hints) && cl->prefs.empty()) {
    // mkdtemp replaces the X's in this string, so afterwards pattern holds the real folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "little-metro-autoplay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "little_metro: cannot make a folder for the autoplay's store (%s)\n", std::strerror(errno));
      return 2;
    }
    // A path here marks the folder as one made by this run. Only such a folder is removed at the
    // end; one given with --prefs leaves own_store empty and is kept.
    own_store = pattern;
    cl->prefs = pattern;
  }
  int code = run(&*cl, started);
  platform::SdlApp::quit_sdl();
  if (!own_store.empty()) {
    std::error_code ec;
    // A failed run keeps its folder, because the log that explains the failure is inside. An error
    // while removing is ignored and does not change the exit code.
    if (code == 0) std::filesystem::remove_all(own_store, ec);
    else
      std::fprintf(stderr, "little_metro: the run's log is kept in %s\n",
                   (own_store / platform::Application::kLogFileName).c_str());
  }
  return code;
}
