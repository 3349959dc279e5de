// What the window shows once motion stops is what the software reference draws for
// the same frame: on SDL's OpenGL renderer (under a virtual X display of the test's
// own), through the game's real path (frames like the last skipped, the back buffer or
// the canvas kept between frames, the shared rasters, the covered-item search), with
// partial redraws copied out in parts, through the canvas or on a window that keeps
// its pixels, and with full redraws.
// The window is read back from the X server, so an area drawn but never shown counts.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/sdl/OffscreenTarget.hpp"
#include "platform/render/sdl/WindowRenderer.hpp"
#include "sdl/XWindowPixels.hpp"
#include "sdl/XvfbDisplay.hpp"

using namespace platform;

namespace {

// Three walls, one over the other (so the covered-item search runs), a still sprite
// sharing a picture with the moving ones, and the moving object of the case.
constexpr const char* kStage = R"(version: 1
objects:
  - name: Main Camera
    components:
      - Camera: {background: "#8fd3ff"}
  - {name: Wall1, components: [{Sprite: {image: art/menu_bg, size: [12, 8], order: -3}}]}
  - {name: Wall2, components: [{Sprite: {image: art/hall_wall, size: [12, 8], order: -2}}]}
  - {name: Wall3, components: [{Sprite: {image: art/cafe_bg, size: [12, 8], order: -1}}]}
  - name: Still
    position: [-4, -2]
    components:
      - Sprite: {image: art/btn_rate, size: [1.5, 1.5]}
)";

struct Case {
  const char* name;
  const char* object;  // YAML of the moving object, appended to the stage
};

const Case kCases[] = {
    {"picture set at run time, scale 0 to 1", R"(  - name: Token
    position: [2, -1]
    scale: 0
    components:
      - Sprite: {image: art/dot, size: [2.2, 2.2], order: 5}
      - Animator:
          clip:
            length: 0.5
            tracks:
              - {property: sprite, keys: [[0, art/btn_rate]]}
              - {property: scale, keys: [[0, [0, 0, 1]], [0.5, [1, 1, 1]]]}
)"},
    {"scale 0 to 2", R"(  - name: Grow
    position: [0, 1]
    scale: 0
    components:
      - Sprite: {image: art/btn_next, size: [1.7, 1.25], order: 5}
      - Animator:
          clip:
            length: 0.6
            tracks:
              - {property: scale, keys: [[0, [0, 0, 1]], [0.6, [2, 2, 1]]]}
)"},
    {"end card pop 0.2, 1.1, 1", R"(  - name: Card
    position: [0, 2.9]
    scale: 0.2
    components:
      - Animator:
          clip:
            length: 0.7
            tracks:
              - {property: scale, keys: [[0, [0.2, 0.2, 1]], [0.4, [1.1, 1.1, 1]], [0.7, [1, 1, 1]]]}
    children:
      - {name: Panel, components: [{UiImage: {picture: art/ad_end_card, size: [5.4, 1.8]}}]}
      - name: Title
        position: [0, 0.25]
        components:
          - UiText: {text: "Well done!", size: 0.7, color: "#e63946", box: [4.8, 0.8]}
)"},
    {"slide in", R"(  - name: Slide
    position: [-9, 2.5]
    components:
      - UiImage: {picture: art/btn_back, size: [1.6, 1.6]}
      - Animator:
          clip:
            length: 0.5
            tracks:
              - {property: position, keys: [[0, [-9, 2.5, 0]], [0.5, [-4.7, 2.5, 0]]]}
)"},
    {"fade in", R"(  - name: Fade
    position: [3, 2]
    components:
      - Sprite: {image: art/cafe_clock, size: [2, 2], order: 5, opacity: 0}
      - Animator:
          clip:
            length: 0.5
            tracks:
              - {property: opacity, keys: [[0, 0], [0.5, 1]]}
)"},
    // Drawn in order although two of one picture could go in one draw.
    {"a picture between two of another, overlapping", R"(  - name: Stack
    position: [-9, 0]
    components:
      - Animator:
          clip:
            length: 0.5
            tracks:
              - {property: position, keys: [[0, [-9, 0, 0]], [0.5, [1, 0, 0]]]}
    children:
      - {name: Low, components: [{Sprite: {image: art/btn_rate, size: [1.6, 1.6], order: 5}}]}
      - {name: Mid, position: [0.5, 0.3], components: [{Sprite: {image: art/btn_next, size: [1.7, 1.25], order: 6}}]}
      - {name: High, position: [1, 0.6], components: [{Sprite: {image: art/btn_rate, size: [1.6, 1.6], order: 7}}]}
)"},
    {"turned, coming to rest", R"(  - name: Turn
    position: [-1, -1.5]
    components:
      - Sprite: {image: art/btn_rate, size: [2, 2], order: 5}
      - Animator:
          clip:
            length: 0.5
            tracks:
              - {property: rotation, keys: [[0, 0], [0.5, 37]]}
)"},
    {"flipped, turned, coming to rest", R"(  - name: Mirror
    position: [3.5, -1.5]
    components:
      - Sprite: {image: art/btn_back, size: [1.6, 1.6], order: 5, flip_x: true}
      - Animator:
          clip:
            length: 0.5
            tracks:
              - {property: rotation, keys: [[0, 0], [0.5, -28]]}
)"},
    {"two far apart at once, then a third elsewhere", R"(  - name: Left
    position: [-4.5, 2.5]
    components:
      - Sprite: {image: art/btn_next, size: [1.2, 1], order: 5}
      - Animator:
          clip:
            length: 0.45
            tracks:
              - {property: position, keys: [[0, [-4.5, 2.5, 0]], [0.45, [-4, 2.2, 0]]]}
  - name: Right
    position: [4.5, -2.5]
    components:
      - Sprite: {image: art/btn_back, size: [1.2, 1.2], order: 5}
      - Animator:
          clip:
            length: 0.3
            tracks:
              - {property: rotation, keys: [[0, 0], [0.3, 25]]}
  - name: Later
    position: [1, 0]
    components:
      - Sprite: {image: art/cafe_clock, size: [1.5, 1.5], order: 5}
      - Animator:
          clip:
            length: 0.7
            tracks:
              - {property: rotation, keys: [[0, 0], [0.5, 0], [0.7, -30]]}
)"},
};

// How the window's frames reach the screen.
enum class Redraw {
  PartialCopiedOut,  // changed areas drawn on the back buffer and copied to the window
  PartialOnCanvas,   // changed areas drawn on the canvas, which is copied whole
  PartialKept,       // changed areas drawn on a back buffer that a swap leaves as it was
                     // (a browser's canvas; Mesa's software GL copies on a swap too)
  Full,              // every frame drawn whole and swapped
};

const char* name_of(Redraw mode) {
  switch (mode) {
    case Redraw::PartialCopiedOut: return "partial, copied out";
    case Redraw::PartialOnCanvas: return "partial, canvas";
    case Redraw::PartialKept: return "partial, kept window";
    case Redraw::Full: return "full";
  }
  return "";
}

// A game of one scene in a folder of its own.
struct StageGame {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("metro-stage-" + std::to_string(::getpid()));
  std::unique_ptr<Application> app;
  explicit StageGame(const std::string& object) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directory_symlink(std::filesystem::path(METRO_ASSET_DIR) / "art", dir / "art");
    std::filesystem::create_symlink(std::filesystem::path(METRO_ASSET_DIR) / "settings.yaml", dir / "settings.yaml");
    std::ofstream(dir / "scenes" / "build.yaml") << "scenes:\n  - {name: stage, file: stage.yaml}\n";
    std::ofstream(dir / "scenes" / "stage.yaml") << kStage << object;
    AppOptions o;
    o.asset_dir = dir;
    o.prefs_dir = dir / "prefs";
    o.echo_log = false;
    app = std::make_unique<Application>(std::move(o));
  }
  ~StageGame() {
    app.reset();
    std::filesystem::remove_all(dir);
  }
};

// How far the window is from the reference, by each pixel's largest channel
// difference. Filtering on the GPU and in software round differently by a few steps
// (at most 8 were seen, at a turned picture's edge); a wrong raster (a small one blown
// up, a far bigger one filtered down, a flat box) is off by far more over its area.
// So: pixels off by more than kVisible are counted, and a handful at most allowed.
struct Difference {
  size_t visible = 0;  // pixels off by more than kVisible in some channel
  double mean = 0;     // mean of each pixel's largest channel difference
};
constexpr int kVisible = 16;
constexpr size_t kVisibleAllowed = 10;

Difference compare(const std::vector<Uint32>& window, SDL_Surface* reference) {
  Difference d;
  double sum = 0;
  for (int y = 0; y < reference->h; ++y) {
    const auto* ref =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(reference->pixels) + y * reference->pitch);
    for (int x = 0; x < reference->w; ++x) {
      Uint32 a = window[static_cast<size_t>(y) * static_cast<size_t>(reference->w) + static_cast<size_t>(x)],
             b = ref[x];
      int most = 0;
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
      sum += most;
      d.visible += most > kVisible ? 1 : 0;
    }
  }
  d.mean = sum / (static_cast<double>(reference->w) * reference->h);
  return d;
}

void play_and_compare(Redraw mode) {
  const bool full_redraw = mode == Redraw::Full;
  test_support::XvfbDisplay display;
  ASSERT_TRUE(display.ok()) << "Xvfb could not be started";
  struct Shape {
    int w, h;
  };
  for (Shape shape : {Shape{1200, 800}, Shape{1500, 700}}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
      StageGame game(c.object);
      WindowOptions options{"equality", shape.w, shape.h, false, false};
      options.full_redraw = full_redraw;
      options.partial_present = mode == Redraw::PartialCopiedOut;
      SdlApp window(*game.app, options);
      ASSERT_TRUE(window.ok());
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(window.renderer(), &info);
      ASSERT_STREQ(info.name, "opengl") << "the window's renderer is SDL's OpenGL one";
      Engine& engine = game.app->engine();
      auto& backend = static_cast<WindowRenderer&>(*engine.system<RenderSystem>().backend());
      if (mode == Redraw::PartialCopiedOut) {
        ASSERT_TRUE(backend.partial_present()) << "Mesa's GLX copies part of the back buffer out";
      }
      if (mode == Redraw::PartialKept) backend.set_window_keeps_frame(true);
      // The motion, then still frames; the last few of them must not be drawn at all.
      for (int frame = 0; frame < 50; ++frame) {
        game.app->step(1.0 / 60.0);
        window.show_frame();
      }
      uint64_t presented = window.frames_presented();
      for (int frame = 0; frame < 3; ++frame) {
        game.app->step(1.0 / 60.0);
        window.show_frame();
      }
      if (!full_redraw) {
        EXPECT_EQ(window.frames_presented(), presented) << "nothing moves: nothing is drawn";
      }

      OffscreenTarget reference(shape.w, shape.h, engine.log());
      reference.backend().textures().set_exact_always(true);
      reference.draw(build_draw_list(engine));
      // What the X server shows, and what the backend says it shows.
      for (bool from_x : {true, false}) {
        SCOPED_TRACE(from_x ? "read from the X server" : "read_shown");
        std::vector<Uint32> shown;
        int w = 0, h = 0;
        ASSERT_TRUE(from_x ? test_support::read_x_window(window.window(), shown, w, h)
                           : backend.read_shown(shown, w, h));
        ASSERT_EQ(w, shape.w);
        ASSERT_EQ(h, shape.h);
        Difference d = compare(shown, reference.surface());
        EXPECT_LE(d.visible, kVisibleAllowed) << "pixels plainly off (mean difference " << d.mean << ")";
        std::printf("[ %s %dx%d, %s ] %s: %zu pixels off by more than %d, mean %.3f\n", name_of(mode), shape.w, shape.h,
                    from_x ? "X server" : "read_shown", c.name, d.visible, kVisible, d.mean);
      }
      for (const LogLine& l : engine.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    }
  }
}

}  // namespace

TEST(WindowEquality, AtRestTheWindowShowsTheReferenceWithPartialRedraws) { play_and_compare(Redraw::PartialCopiedOut); }
TEST(WindowEquality, AtRestTheWindowShowsTheReferenceWithPartialRedrawsOnTheCanvas) {
  play_and_compare(Redraw::PartialOnCanvas);
}
TEST(WindowEquality, AtRestTheWindowShowsTheReferenceWithFullRedraws) { play_and_compare(Redraw::Full); }
TEST(WindowEquality, AtRestAWindowThatKeepsItsPixelsShowsTheReference) { play_and_compare(Redraw::PartialKept); }
