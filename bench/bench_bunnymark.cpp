// The peer's sprite workload (the peer engine's bunnymark README) through the engine: N sprites of
// one 64x64 PNG bouncing in a 1200x800 window, each scaled and turned about its centre,
// moved with a fixed 1/60 s step, drawn in index order by the engine's draw list and
// render backend, the window's as the game draws it (the draw list and the builder's
// storage kept, the changes from the frame shown, the canvas). A frame's time is the
// gap between the ends of two presents; 60 warm-up frames, then `frames` measured.
// hide=off draws the sprites wholly covered by others too (the floor and the peer do).
//
//   bench_bunnymark sprite=PNG n=N [backend=window|software] [hide=on|off] [frames=300] [warmup=60]
//
// stdout: one line "engine backend=<b> n=<N> mean_ms=<x> p99_ms=<y> fps=<z> hidden=<h>",
// h the mean count of sprites left out as covered over the measured frames;
// stderr: "# " diagnostics, among them "# state after K steps: ..." to compare with the
// peer's reference simulation.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/EngineSetup.hpp"
#include "platform/core/HeapPolicy.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Damage.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/sdl/OffscreenTarget.hpp"
#include "platform/render/sdl/WindowRenderer.hpp"

using namespace platform;

namespace {

constexpr int kW = 1200, kH = 800;
constexpr double kDt = 1.0 / 60, kVMax = 240, kPi = 3.14159265358979323846;
constexpr float kPixelsPerUnit = 100;  // the 1200x800 window shows the 12x8 design frame

struct Options {
  std::string backend = "window";
  bool hide = true;
  long n = 1000, frames = 300, warmup = 60;
  std::string sprite;  // the peer's sprite.png
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "error: %s\n", why.c_str());
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    size_t eq = a.find('=');
    if (eq == std::string::npos) fail("bad argument '" + a + "' (expected key=value)");
    std::string k = a.substr(0, eq), v = a.substr(eq + 1);
    auto whole = [&](long min) {
      char* end = nullptr;
      long x = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || x < min) fail(k + " must be an integer >= " + std::to_string(min) + ", got " + v);
      return x;
    };
    if (k == "n") o.n = whole(1);
    else if (k == "frames") o.frames = whole(1);
    else if (k == "warmup") o.warmup = whole(0);
    else if (k == "sprite") o.sprite = v;
    else if (k == "hide") {
      if (v != "on" && v != "off") fail("hide must be on or off, got " + v);
      o.hide = v == "on";
    } else if (k == "backend") {
      if (v != "window" && v != "software") fail("backend must be window or software, got " + v);
      o.backend = v;
    } else fail("unknown argument '" + k + "'");
  }
  return o;
}

// The peer's simulation, to the bit: one 32-bit LCG, doubles throughout.
struct Bunnies {
  std::vector<double> x, y, vx, vy, r, av, s;

  explicit Bunnies(long n) {
    uint64_t state = 12345;
    auto rnd = [&] {
      state = (state * 1664525u + 1013904223u) % 4294967296u;
      return static_cast<double>(state) / 4294967296.0;
    };
    for (long i = 0; i < n; ++i) {
      x.push_back(rnd() * kW);
      y.push_back(rnd() * kH);
      vx.push_back((rnd() * 2 - 1) * kVMax);
      vy.push_back((rnd() * 2 - 1) * kVMax);
      r.push_back(rnd() * 2 * kPi);
      av.push_back((rnd() * 2 - 1) * kPi);
      s.push_back(0.5 + rnd());
    }
  }

  void step() {
    for (size_t i = 0; i < x.size(); ++i) {
      double nx = x[i] + vx[i] * kDt, ny = y[i] + vy[i] * kDt;
      if (nx < 0) nx = 0, vx[i] = -vx[i];
      else if (nx > kW) nx = kW, vx[i] = -vx[i];
      if (ny < 0) ny = 0, vy[i] = -vy[i];
      else if (ny > kH) ny = kH, vy[i] = -vy[i];
      x[i] = nx, y[i] = ny;
      r[i] += av[i] * kDt;
    }
  }

  // The same line as the reference simulation prints.
  std::string checksum(long steps) const {
    double sx = 0, sy = 0, sr = 0;
    for (size_t i = 0; i < x.size(); ++i) sx += x[i], sy += y[i], sr += r[i];
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "state after %ld steps: sum_x=%.6f sum_y=%.6f sum_r=%.6f first=(%.9f,%.9f,%.3f,%.3f)", steps, sx, sy,
                  sr, x[0], y[0], vx[0], vy[0]);
    return buf;
  }
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
  platform::set_heap_policy();  // as the game does
  Options opt = parse(argc, argv);
  if (opt.sprite.empty()) fail("sprite=PNG is needed (the peer's 64x64 sprite)");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail(std::string("SDL: ") + SDL_GetError());
  SDL_Window* window = SDL_CreateWindow("bunnymark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, 0);
  if (!window) fail(std::string("window: ") + SDL_GetError());
  // The software backend's frame reaches the window as a streaming texture. SDL's GL
  // ES renderer takes its bytes as they are (its shader swaps the channels); the GL one
  // has the driver convert them on upload, a millisecond a frame at this size.
  SDL_Renderer* renderer = nullptr;
  if (opt.backend == "software" && SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2")) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) fail(std::string("renderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  std::fprintf(stderr, "# renderer=%s backend=%s window=%dx%d pixels=%dx%d vsync=%d\n", info.name, opt.backend.c_str(),
               kW, kH, ow, oh, (info.flags & SDL_RENDERER_PRESENTVSYNC) ? 1 : 0);

  Engine engine;
  engine.log().set_echo(true);
  install_engine_services(engine);
  Camera& camera = engine.scene().create("Main Camera").add<Camera>();
  camera.background = Color{0.1f, 0.1f, 0.12f, 1};
  std::string picture = engine.system<RuntimePictures>().put("bunny", read_file(opt.sprite));
  if (picture.empty()) fail("sprite is not a PNG: " + opt.sprite);

  Bunnies bunnies(opt.n);
  std::vector<GameObject*> objects;
  for (long i = 0; i < opt.n; ++i) {
    GameObject& o = engine.scene().create("B" + std::to_string(i));
    Sprite& s = o.add<Sprite>();
    s.image = Picture{picture};
    auto side = static_cast<float>(64 * bunnies.s[static_cast<size_t>(i)]) / kPixelsPerUnit;
    s.size = {side, side};
    s.order = 0;
    objects.push_back(&o);
  }

  // The window backend draws on the window's renderer; the software one blends into
  // a surface that is then shown through a streaming texture.
  std::unique_ptr<WindowRenderer> window_backend;
  std::unique_ptr<OffscreenTarget> offscreen;
  SDL_Texture* shown = nullptr;
  if (opt.backend == "window") {
    window_backend = std::make_unique<WindowRenderer>(renderer, engine.log());
    window_backend->set_hide_covered(opt.hide);
  } else {
    offscreen = std::make_unique<OffscreenTarget>(kW, kH, engine.log());
    shown = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  }

  long total = opt.warmup + opt.frames;
  std::vector<double> gaps;
  // Where a measured frame goes: simulation, draw list, backend, present (the driver).
  double phase[4] = {0, 0, 0, 0};
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  DrawList list, on_screen;
  DrawListScratch scratch;
  bool first = true;
  double hidden = 0;
  long partial = 0;  // measured frames drawn only where they changed
  uint64_t prev = SDL_GetPerformanceCounter();
  for (long frame = 1; frame <= total; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) fail("quit before the run finished");
    bunnies.step();
    for (size_t i = 0; i < objects.size(); ++i) {
      objects[i]->set_position({static_cast<float>((bunnies.x[i] - kW / 2.0) / kPixelsPerUnit),
                                static_cast<float>((kH / 2.0 - bunnies.y[i]) / kPixelsPerUnit), 0});
      // The peer turns clockwise on a y-down screen; the world turns counter-clockwise.
      objects[i]->set_rotation(static_cast<float>(-bunnies.r[i] * 180 / kPi));
    }
    uint64_t listed = SDL_GetPerformanceCounter();
    build_draw_list(engine, list, scratch);
    uint64_t built = SDL_GetPerformanceCounter();
    if (window_backend) {
      // As SdlApp draws a frame that changed.
      std::optional<std::vector<PixelRect>> areas;
      if (!first) areas = window_backend->changes(list, on_screen);
      if (areas)
        for (const PixelRect& r : window_backend->unsettled()) add_area(*areas, r, kW, kH);
      if (areas && frame > opt.warmup) ++partial;
      window_backend->draw_frame(list, areas);
      std::swap(list, on_screen);
      first = false;
    } else {
      offscreen->draw(list);
      SDL_Surface* s = offscreen->surface();
      SDL_UpdateTexture(shown, nullptr, s->pixels, s->pitch);
      SDL_RenderCopy(renderer, shown, nullptr, nullptr);
    }
    uint64_t drawn = SDL_GetPerformanceCounter();
    if (window_backend) {
      window_backend->present();
    } else {
      SDL_RenderPresent(renderer);
    }
    uint64_t now = SDL_GetPerformanceCounter();
    if (frame > opt.warmup) {
      gaps.push_back(static_cast<double>(now - prev) * 1000.0 / freq);
      const uint64_t marks[5] = {prev, listed, built, drawn, now};
      for (int k = 0; k < 4; ++k) phase[k] += static_cast<double>(marks[k + 1] - marks[k]) * 1000.0 / freq;
      if (window_backend) hidden += static_cast<double>(window_backend->last_hidden());
    }
    prev = now;
  }
  std::fprintf(stderr, "# frames=%ld warmup=%ld\n", opt.frames, opt.warmup);
  auto per_frame = [&](int k) { return phase[k] / static_cast<double>(opt.frames); };
  std::fprintf(stderr, "# ms per frame: simulate=%.3f list=%.3f backend=%.3f present=%.3f\n", per_frame(0),
               per_frame(1), per_frame(2), per_frame(3));
  if (window_backend) {
    // Leaving out covered sprites must not change a pixel.
    auto read = [&] {
      std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
      return px;
    };
    DrawList last = build_draw_list(engine);
    window_backend->set_hide_covered(true);
    window_backend->draw(last);
    std::vector<uint32_t> with = read();
    window_backend->set_hide_covered(false);
    window_backend->draw(last);
    std::vector<uint32_t> without = read();
    window_backend->set_hide_covered(opt.hide);
    size_t differ = 0;
    for (size_t i = 0; i < with.size(); ++i) differ += with[i] != without[i];
    std::fprintf(stderr, "# pixels changed by leaving covered sprites out: %zu\n", differ);
  }
  if (window_backend)
    std::fprintf(stderr, "# textures=%zu items=%zu draws=%zu gl_draws=%zu partial_frames=%ld\n",
                 window_backend->textures().size(), window_backend->last_items(), window_backend->batched_draws(),
                 window_backend->gl_draws(), partial);
  std::fprintf(stderr, "# %s\n", bunnies.checksum(total).c_str());

  double mean = 0;
  for (double g : gaps) mean += g;
  mean /= static_cast<double>(gaps.size());
  std::vector<double> sorted = gaps;
  std::sort(sorted.begin(), sorted.end());
  auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
  double p99 = sorted[std::min(std::max<size_t>(rank, 1), sorted.size()) - 1];
  std::printf("engine backend=%s n=%ld mean_ms=%.3f p99_ms=%.3f fps=%.1f hidden=%.1f\n",
              (opt.backend + (opt.hide ? "" : "-all")).c_str(), opt.n, mean, p99, 1000.0 / mean,
              hidden / static_cast<double>(opt.frames));

  window_backend.reset();
  offscreen.reset();
  if (shown) SDL_DestroyTexture(shown);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
