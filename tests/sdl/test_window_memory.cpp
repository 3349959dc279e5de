// A window resized through many sizes keeps one canvas and its memory stays put: on
// SDL's OpenGL renderer (under a virtual X display of the test's own) a render target
// per size kept a framebuffer each until the renderer went.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/core/HeapPolicy.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/sdl/WindowRenderer.hpp"
#include "sdl/XvfbDisplay.hpp"

using namespace platform;

namespace {

size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct WallGame {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("metro-resize-" + std::to_string(::getpid()));
  std::unique_ptr<Application> app;
  WallGame() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directory_symlink(std::filesystem::path(METRO_ASSET_DIR) / "art", dir / "art");
    std::filesystem::create_symlink(std::filesystem::path(METRO_ASSET_DIR) / "settings.yaml", dir / "settings.yaml");
    std::ofstream(dir / "scenes" / "build.yaml") << "scenes:\n  - {name: wall, file: wall.yaml}\n";
    std::ofstream(dir / "scenes" / "wall.yaml")
        << "version: 1\nobjects:\n  - name: Main Camera\n    components:\n      - Camera: {}\n"
        << "  - {name: Wall, components: [{Sprite: {image: art/menu_bg, size: [12, 8]}}]}\n";
    AppOptions o;
    o.asset_dir = dir;
    o.prefs_dir = dir / "prefs";
    o.echo_log = false;
    app = std::make_unique<Application>(std::move(o));
  }
  ~WallGame() {
    app.reset();
    std::filesystem::remove_all(dir);
  }
};

// 210 sizes, drawn on the canvas or straight on the back buffer (copied out in parts).
void resize_through_many_sizes(bool partial_present) {
  set_heap_policy();  // as the game's main does
  test_support::XvfbDisplay display;
  ASSERT_TRUE(display.ok()) << "Xvfb could not be started";
  WallGame game;
  WindowOptions options{"resize", 1200, 800, false, false};
  options.partial_present = partial_present;
  SdlApp window(*game.app, options);
  ASSERT_TRUE(window.ok());
  auto& backend = static_cast<WindowRenderer&>(*game.app->engine().system<RenderSystem>().backend());
  ASSERT_EQ(backend.partial_present(), partial_present) << "Mesa's GLX copies part of the back buffer out";
  auto resize_to = [&](int w, int h) {
    SDL_SetWindowSize(window.window(), w, h);
    // The size arrives with the X server's answer.
    for (int tries = 0; tries < 50; ++tries) {
      window.show_frame();
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(window.renderer(), &ow, &oh);
      if (ow == w && oh == h) return true;
    }
    return false;
  };
  uint32_t seed = 12345;
  auto next = [&seed](int lo, int hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
  };
  // A few sizes first, so that what is made once (the canvas, the rasters, the
  // driver's own buffers) is made before memory is measured.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(resize_to(next(300, 1900), next(200, 1060)));
  const int canvas_w = backend.canvas_width(), canvas_h = backend.canvas_height();
  if (partial_present) {
    EXPECT_EQ(canvas_w, 0) << "the back buffer keeps the frame: no canvas";
  } else {
    EXPECT_GE(canvas_w, 1900);
    EXPECT_GE(canvas_h, 1060);
  }
  const size_t before = resident_bytes();
  int missed = 0;
  for (int i = 0; i < 200; ++i) missed += resize_to(next(300, 1900), next(200, 1060)) ? 0 : 1;
  const size_t after = resident_bytes();
  EXPECT_LE(missed, 5) << "sizes the X server did not give";
  EXPECT_EQ(backend.canvas_width(), canvas_w) << "one canvas for every size";
  EXPECT_EQ(backend.canvas_height(), canvas_h);
  std::printf("resident %zu MB before the 200 sizes, %zu MB after\n", before >> 20, after >> 20);
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address checker holds freed memory back: resident memory says nothing here";
#endif
  // A canvas per size held about 4 bytes a pixel each: 200 sizes, hundreds of MB.
  constexpr size_t kBound = 32u << 20;
  EXPECT_LE(after, before + kBound) << "resident " << (before >> 20) << " MB before, " << (after >> 20) << " MB after";
}

}  // namespace

TEST(WindowMemory, ResizingThroughManySizesKeepsOneCanvasAndItsMemory) { resize_through_many_sizes(false); }
TEST(WindowMemory, ResizingWithPartialPresentsKeepsItsMemory) { resize_through_many_sizes(true); }
