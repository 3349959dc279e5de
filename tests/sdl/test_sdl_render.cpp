// The SDL front end under the dummy video driver: what the software renderer really
// draws (sprites, text, the bleed and band, masks, placeholders), screenshots, and SDL events
// mapped to input.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/app/Application.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/app/sdl/SdlInput.hpp"
#include "platform/app/sdl/SdlScreenshotSink.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Damage.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/TurnPicture.hpp"
#include "platform/render/sdl/OffscreenTarget.hpp"
#include "platform/render/sdl/WindowRenderer.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiKeyboard.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestEngine.hpp"
#include "support/SdlEvents.hpp"

using namespace platform;

using test_support::finger;

namespace {

// Draws small scenes into off-screen software targets, reads pixels back and compares them with a
// per-channel tolerance that ignores alpha. Most drawing tests turn a DemoScene into a DrawList
// and hand that to an OffscreenTarget; a few fill the list by hand to isolate one item. The pixel
// helpers fit a 1200 x 800 target, so tests with other sizes work out their own positions. The
// input tests feed made-up SDL events to SdlInput and mostly advance a frame before reading the
// result, and the application test steps a whole window loop.
bool near(Color a, Color b, float tol = 0.08f) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

const Color kSky{0.56f, 0.83f, 1.0f, 1.0f};
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};

// A small demo scene: a camera, a red dot, a star, a text in the UI.
struct DemoScene : test_support::TestEngine {
  DemoScene() {
    GameObject& cam = scene().create("Main Camera");
    Camera& c = cam.add<Camera>();
    c.background = kSky;
    add_sprite("Dot", "art/dot", {3, 2}, {1, 1}, kRed);
    add_sprite("Star", "emoji/2b50", {-1.5f, 2}, {1, 1}, Color{});
    engine.system<RenderSystem>().add_ui_painter([](Engine&, DrawList& list) {
      DrawItem t;
      t.kind = DrawItem::Kind::Text;
      t.text = "Hello!";
      t.font_size = 0.8f;
      t.center = {-3, -2.5f};
      t.size = {4, 1};
      t.color = {0.23f, 0.2f, 0.33f, 1};
      list.ui.push_back(t);
    });
  }
  Sprite& add_sprite(const std::string& name, const std::string& picture, Vec2 at, Vec2 size, Color color) {
    GameObject& o = scene().create(name);
    o.set_position({at.x, at.y, 0});
    Sprite& s = o.add<Sprite>();
    s.image = Picture{picture};
    s.size = size;
    s.color = color;
    return s;
  }
};

// World point to pixel on a 1200 x 800 target (100 pixels per unit).
int px(float x) { return static_cast<int>(600 + x * 100); }
// Screen y grows downwards while world y grows upwards: py(2) is 200 and py(-2) is 600.
int py(float y) { return static_cast<int>(400 - y * 100); }

}  // namespace

TEST(SdlRender, DemoSceneHasSpriteTextAndSky) {
  DemoScene demo;
  OffscreenTarget target(1200, 800, demo.engine.log());
  ASSERT_TRUE(target.ok());
  target.draw(build_draw_list(demo.engine));

  EXPECT_TRUE(near(target.pixel(px(3), py(2)), kRed)) << "the tinted dot at its world position";
  // The dot is 1 unit wide around x = 3, so it ends at 3.5, 10 pixels short of this point.
  EXPECT_TRUE(near(target.pixel(px(3.6f), py(2)), kSky)) << "outside the dot";
  EXPECT_TRUE(near(target.pixel(px(0), py(0)), kSky));
  Color star = target.pixel(px(-1.5f), py(2));
  EXPECT_TRUE(star.r > 0.9f && star.g > 0.6f && star.b < 0.3f) << "the emoji star is yellow";

  int inked = 0;
  // Counts pixels that differ from the sky over the text box, 400 x 100 pixels. The tight
  // tolerance lets faint glyph edges count as ink; the 400 asked for below is 1% of the box.
  for (int y = py(-2.0f); y < py(-3.0f); ++y)
    for (int x = px(-5); x < px(-1); ++x) inked += near(target.pixel(x, y), kSky, 0.02f) ? 0 : 1;
  EXPECT_GT(inked, 400) << "text pixels in the text box";
  EXPECT_FALSE(demo.engine.log().mentions("cannot")) << "no load errors";
}

// The scene's art goes on past the design frame up to the widest and tallest screens;
// beyond that the screen is letterboxed.
TEST(SdlRender, TheArtFillsTheBleedAndTheBandLiesBeyondIt) {
  DemoScene demo;
  demo.add_sprite("Wall", "art/backdrop", {0, 0}, {19.2f, 9}, Color{}).order = -10;
  struct Case {
    int w, h;
    int x, y;  // a pixel outside the design frame
    bool art;  // inside the bleed
  } cases[] = {{1800, 800, 40, 400, true},    {1800, 800, 1760, 700, true}, {1200, 900, 600, 20, true},
               {1200, 1200, 600, 50, false},  {1200, 1200, 600, 170, true}, {3000, 800, 20, 400, false},
               {3000, 800, 2980, 400, false}, {3000, 800, 600, 400, true}};
  const Color letterbox{0.07f, 0.07f, 0.1f, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    OffscreenTarget target(c.w, c.h, demo.engine.log());
    target.draw(build_draw_list(demo.engine));
    Color p = target.pixel(c.x, c.y);
    EXPECT_FALSE(near(p, kSky, 0.02f)) << "never the clear colour";
    EXPECT_EQ(near(p, letterbox, 0.02f), !c.art);
    // The design frame keeps its 3:2 shape: the dot stays round and at its place.
    float scale = std::min(c.w / 12.0f, c.h / 8.0f);
    int dx = static_cast<int>(c.w / 2 + 3 * scale), dy = static_cast<int>(c.h / 2 - 2 * scale);
    EXPECT_TRUE(near(target.pixel(dx, dy), kRed));
    EXPECT_TRUE(near(target.pixel(dx, dy - static_cast<int>(0.45f * scale)), kRed));
  }
}

// What waits beyond the bleed is not drawn; inside it, beside the frame, it is. Tall
// screens get the camera's colours above and below.
TEST(SdlRender, OnlyTheBleedShowsTheWorldAndTheBandTakesItsColours) {
  DemoScene demo;
  demo.add_sprite("Parked", "art/dot", {10.4f, 0}, {1.5f, 1.5f}, kRed);
  demo.add_sprite("Beside", "art/dot", {8, 2}, {1, 1}, kRed);
  Camera& cam = demo.scene().find("Main Camera").need<Camera>();
  cam.band_above = Color{0.2f, 0.2f, 0.3f, 1};
  cam.band_below = Color{0.5f, 0.4f, 0.3f, 1};

  OffscreenTarget wide(2800, 800, demo.engine.log());  // the bleed ends 948 px from the centre
  wide.draw(build_draw_list(demo.engine));
  EXPECT_TRUE(near(wide.pixel(1400 + 800, 200), kRed)) << "beside the frame, inside the bleed";
  EXPECT_FALSE(near(wide.pixel(1400 + 1040, 400), kRed)) << "the parked dot stays unseen";
  EXPECT_FALSE(near(wide.pixel(1400 + 960, 400), kSky)) << "nor is the clear colour seen beyond the bleed";

  OffscreenTarget tall(1200, 1400, demo.engine.log());  // 250 px above and below the bleed
  tall.draw(build_draw_list(demo.engine));
  EXPECT_TRUE(near(tall.pixel(600, 100), Color{0.2f, 0.2f, 0.3f, 1}));
  EXPECT_TRUE(near(tall.pixel(600, 1300), Color{0.5f, 0.4f, 0.3f, 1}));
  EXPECT_TRUE(near(tall.pixel(600, 270), kSky)) << "the bleed above the frame shows the world";
  EXPECT_TRUE(near(tall.pixel(px(3), 300 + py(2)), kRed)) << "the frame keeps its picture";
}

// A phone held upright asks to be turned; a tablet upright, a desktop window or any
// landscape screen plays.
TEST(SdlRender, OnlyAPhoneHeldUprightAsksToBeTurned) {
  struct Case {
    float w, h;
    ScreenDevice device;
    bool asked;
  } cases[] = {{390, 844, {true, 1}, true},    {844, 390, {true, 1}, false},  {1170, 2532, {true, 3}, true},
               {1170, 2532, {true, 1}, false}, {768, 1024, {true, 1}, false}, {1536, 2048, {true, 2}, false},
               {599, 900, {true, 1}, true},    {600, 900, {true, 1}, false},  {390, 844, {false, 1}, false},
               {900, 1400, {false, 1}, false}, {500, 500, {true, 1}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(TurnPicture::asked(c.w, c.h, c.device), c.asked)
        << c.w << "x" << c.h << (c.device.touch ? " touch" : " desktop") << " at " << c.device.pixel_ratio;
  // Upright, a quarter turn to its side, a rest, back upright; again each cycle.
  EXPECT_EQ(TurnPicture::turn_at(0.2), 0);
  EXPECT_EQ(TurnPicture::turn_at(2.0), -90);
  EXPECT_GT(TurnPicture::turn_at(1.1), -90);
  EXPECT_LT(TurnPicture::turn_at(1.1), 0);
  EXPECT_EQ(TurnPicture::turn_at(TurnPicture::kCycle + 0.2), 0);
}

// Upright, the picture fills the whole phone and the game waits: no game time passes
// and a press reaches nothing; turned, the game goes on where it was.
TEST(SdlRender, APhoneHeldUprightShowsTheTurnPictureAndTheGameWaits) {
  DemoScene demo;
  int taps = 0;
  GameObject& button = demo.scene().create("Button");
  button.add<Sprite>().size = {2, 2};
  button.add<BoxCollider>();
  struct Tap : Behaviour {
    int* taps = nullptr;
    void on_press() override { ++*taps; }
  };
  button.add<Tap>().taps = &taps;
  RenderSystem& render = demo.engine.system<RenderSystem>();
  render.set_device({true, 3});
  render.set_screen(1170, 2532);
  ASSERT_TRUE(render.asks_to_turn());
  double before = demo.engine.clock().time();
  demo.frames(30);
  demo.driver.tap({0, 0});
  EXPECT_EQ(demo.engine.clock().time(), before) << "the game's clock is held";
  EXPECT_EQ(taps, 0) << "no press reaches the game";

  OffscreenTarget target(1170, 2532, demo.engine.log());
  DrawList list = build_draw_list(demo.engine);
  EXPECT_TRUE(list.whole_screen);
  target.draw(list);
  for (auto [x, y] : {std::pair{5, 5}, std::pair{1165, 2527}, std::pair{585, 40}, std::pair{585, 2490}})
    EXPECT_TRUE(near(target.pixel(x, y), kSky)) << "no bar: the picture's sky at " << x << "," << y;
  Color body = target.pixel(585 - static_cast<int>((225 - 37) / 450.0f * 3.8f * 97.5f), 1266 - 98);
  EXPECT_LT(body.r + body.g + body.b, 1.0f) << "the phone's dark body";

  render.set_screen(2532, 1170);
  EXPECT_FALSE(render.asks_to_turn());
  demo.frames(2);
  demo.driver.tap({0, 0});
  EXPECT_GT(demo.engine.clock().time(), before);
  EXPECT_EQ(taps, 1);
}

TEST(SdlRender, MissingOrBrokenPictureDrawsPlaceholderAndLogs) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("metro-art-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // This file exists but cannot be parsed, so it fails at a later stage than the missing one and
  // logs a different message.
  std::ofstream(dir / "broken.svg") << "<svg this is not";
  DemoScene demo;
  demo.add_sprite("Lost", "art/no_such_picture", {-3, 2}, {1, 1}, Color{});
  demo.add_sprite("Broken", "art/broken", {0, 2}, {1, 1}, Color{});
  PictureFolders folders = PictureFolders::defaults();
  // Only the art folder is swapped. It holds no dot.svg, so the demo's own dot cannot load from it
  // either, which is why the count further down matches one picture's message.
  folders.art = dir;
  OffscreenTarget target(1200, 800, demo.engine.log(), folders);
  target.draw(build_draw_list(demo.engine));
  // The second draw would log the error again if failures were not remembered between frames.
  target.draw(build_draw_list(demo.engine));

  const Color magenta{1, 0, 1, 1}, dark{40 / 255.0f, 0, 40 / 255.0f, 1};
  for (float x : {-3.0f, 0.0f}) {
    int magentas = 0, darks = 0;
    // Samples a grid inside the 100-pixel square, 2 pixels in from its edges and 3 apart: 32 x 32
    // = 1024 points, of which each checker colour must take more than 100.
    for (int y = py(2.5f) + 2; y < py(1.5f) - 2; y += 3)
      for (int xx = px(x - 0.5f) + 2; xx < px(x + 0.5f) - 2; xx += 3) {
        magentas += near(target.pixel(xx, y), magenta) ? 1 : 0;
        darks += near(target.pixel(xx, y), dark) ? 1 : 0;
      }
    EXPECT_GT(magentas, 100) << "checker at x=" << x;
    EXPECT_GT(darks, 100) << "checker at x=" << x;
  }
  const std::string lost = "cannot load picture 'art/no_such_picture' from " + (dir / "no_such_picture.svg").string();
  int lost_lines = 0;
  // rfind from position 0 matches only at the start of the line, so text after the file name does
  // not matter.
  for (const LogLine& l : demo.engine.log().lines())
    lost_lines += l.level == LogLevel::Error && l.text.rfind(lost, 0) == 0 ? 1 : 0;
  EXPECT_EQ(lost_lines, 1) << "one error naming the file, not one per frame";
  EXPECT_TRUE(demo.engine.log().mentions("cannot rasterise picture 'art/broken' (" + (dir / "broken.svg").string()));
  std::filesystem::remove_all(dir);
}

TEST(SdlRender, TextSitsWhereItsAlignmentSays) {
  test_support::TestEngine t;
  OffscreenTarget target(1200, 800, t.engine.log());
  // Inked columns of a one-line text in a box from x = -4 to 4.
  auto ink_span = [&](TextAlign align) {
    // Each call clears to sky and draws one word, so no ink of the previous alignment is left to
    // be measured.
    DrawList list;
    list.clear = kSky;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = "Tickets";
    item.font_size = 1;
    item.size = {8, 1.2f};
    item.align = align;
    item.color = {0, 0, 0, 1};
    list.ui.push_back(item);
    target.draw(list);
    // The bounds start crossed over. If nothing is inked they come back as 1200 and -1, and the
    // width check below fails.
    int lo = 1200, hi = -1;
    // Scans the rows of the box, 340 to 459, across the full width, so ink beyond the box's sides
    // would be found too.
    for (int y = py(0.6f); y < py(-0.6f); ++y)
      for (int x = 0; x < 1200; ++x)
        if (!near(target.pixel(x, y), kSky, 0.05f)) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return std::make_pair(lo, hi);
  };
  auto left = ink_span(TextAlign::Left), centre = ink_span(TextAlign::Center), right = ink_span(TextAlign::Right);
  ASSERT_GT(centre.second - centre.first, 100) << "the word is drawn";
  // The box runs from pixel 200 to pixel 1000. The 8 pixels of slack allow for the blank margin
  // glyphs carry at their sides.
  EXPECT_NEAR(left.first, px(-4), 8);
  EXPECT_NEAR(right.second, px(4), 8);
  EXPECT_NEAR((centre.first + centre.second) / 2, 600, 8);
}

TEST(SdlRender, MaskedItemIsClippedToTheMask) {
  test_support::TestEngine t;
  OffscreenTarget target(1200, 800, t.engine.log());
  DrawList list;
  list.clear = kSky;
  DrawItem fill;
  fill.kind = DrawItem::Kind::Fill;
  fill.center = {0, 0};
  fill.size = {4, 4};
  fill.color = kRed;
  // The clip is 2 units square inside a fill of 4 units. Points at 1.2 are therefore within the
  // fill but outside the clip, and must stay sky.
  fill.clip = Rect{{-1, -1}, {1, 1}};
  list.world.push_back(fill);
  target.draw(list);
  EXPECT_TRUE(near(target.pixel(px(0.9f), py(0.9f)), kRed));
  EXPECT_TRUE(near(target.pixel(px(1.2f), py(0)), kSky));
  EXPECT_TRUE(near(target.pixel(px(0), py(-1.2f)), kSky));
}

TEST(SdlRender, RotationTurnsCounterClockwise) {
  test_support::TestEngine t;
  OffscreenTarget target(1200, 800, t.engine.log());
  DrawList list;
  list.clear = kSky;
  DrawItem bar;
  bar.kind = DrawItem::Kind::Fill;
  bar.center = {0, 0};
  bar.size = {4, 0.4f};
  // Degrees. The bar reaches 2 units each way from its centre, so (1, 1), about 1.41 away, is on
  // it; a clockwise turn would cover (1, -1) instead.
  bar.rotation = 45;
  bar.color = kRed;
  list.world.push_back(bar);
  target.draw(list);
  EXPECT_TRUE(near(target.pixel(px(1), py(1)), kRed)) << "up and right";
  EXPECT_TRUE(near(target.pixel(px(1), py(-1)), kSky));

  // Pictures too: a turned bar, and a faded one (the software target's own blits).
  DrawItem picture = bar;
  picture.kind = DrawItem::Kind::Picture;
  picture.picture = Picture{"art/black"};
  picture.color = {1, 1, 1, 1};
  // The opposite turn swaps the expected points: now (1, -1) is covered and (1, 1) is sky.
  picture.rotation = -45;
  DrawItem faded = picture;
  faded.rotation = 0;
  faded.center = {0, 3};
  faded.color.a = 0.5f;
  // Replaces the red fill bar, so that what is seen comes from the two pictures alone.
  list.world = {picture, faded};
  // Each draw has to start from the clear colour. If old pixels stayed, the half-faded bar would
  // darken each time: sky red 0.56 would go to 0.28, then 0.14, then 0.07.
  for (int frame = 0; frame < 3; ++frame) target.draw(list);
  EXPECT_TRUE(near(target.pixel(px(1), py(-1)), {0, 0, 0, 1})) << "down and right";
  EXPECT_TRUE(near(target.pixel(px(1), py(1)), kSky));
  EXPECT_TRUE(near(target.pixel(px(1.5f), py(3)), {kSky.r / 2, kSky.g / 2, kSky.b / 2, 1}, 0.03f)) << "half faded";
  // The faded bar is 0.4 high around y = 3, so it ends at 3.2.
  EXPECT_TRUE(near(target.pixel(px(1.5f), py(3.5f)), kSky));
  EXPECT_FALSE(t.engine.log().mentions("cannot"));
}

// While its size changes every frame a sprite draws from a raster it already has (one
// a little smaller at most); the first frame its size holds, it gets its own.
TEST(SdlRender, GrowingSpriteReusesItsRasterUntilItsSizeHolds) {
  DemoScene demo;
  OffscreenTarget target(1200, 800, demo.engine.log());
  Sprite& dot = demo.scene().find("Dot").need<Sprite>();
  TextureCache& cache = target.backend().textures();
  target.draw(build_draw_list(demo.engine));
  uint64_t start = cache.rasterised();
  for (int i = 1; i <= 20; ++i) {
    float side = 1.0f + static_cast<float>(i) * 0.01f;  // 100 to 120 pixels
    dot.size = {side, side};
    target.draw(build_draw_list(demo.engine));
  }
  EXPECT_EQ(cache.rasterised(), start) << "no SVG rasterised during the tween";
  EXPECT_TRUE(near(target.pixel(px(3.57f), py(2)), kRed)) << "drawn at its new size meanwhile";
  target.draw(build_draw_list(demo.engine));
  EXPECT_EQ(cache.rasterised(), start + 1) << "the size held: its own raster";
  target.draw(build_draw_list(demo.engine));
  EXPECT_EQ(cache.rasterised(), start + 1);

  // Growing far past it: never a raster blown up to more than a quarter bigger.
  for (int i = 1; i <= 30; ++i) {
    float side = 1.2f * (1.0f + static_cast<float>(i) * 0.1f);
    dot.size = {side, side};
    target.draw(build_draw_list(demo.engine));
    const CachedTexture& drawn = cache.get("art/dot", side * 100, side * 100, TextureCache::Size::Passing);
    EXPECT_GE(drawn.width * 5, static_cast<int>(side * 100) * 4) << "frame " << i;
  }
  EXPECT_LT(cache.rasterised(), start + 1 + 30) << "yet not one raster a frame";
}

TEST(SdlScreenshots, SameBytesEveryTimeAndNamesStayInTheFolder) {
  auto dir = std::filesystem::temp_directory_path() / ("metro-shots-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left, so that old files cannot
  // pass for new ones.
  std::filesystem::remove_all(dir);
  DemoScene demo;
  // Registered under the interface type, while the returned reference keeps the concrete type that
  // has captured().
  SdlScreenshotSink& sink = demo.engine.install_as<ScreenshotSink, SdlScreenshotSink>(demo.engine, dir);
  ASSERT_EQ(demo.engine.try_system<ScreenshotSink>(), &sink);
  sink.capture("first");
  sink.capture("second");
  // Opens in binary mode so that no byte is translated. A file that cannot be opened gives an
  // empty string.
  auto bytes = [](const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string a = bytes(dir / "first.png");
  // Rules out two missing or empty files, which would also compare equal.
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, bytes(dir / "second.png"));
  // A PNG signature has one non-text byte before these three letters.
  EXPECT_EQ(a.substr(1, 3), "PNG");

  // The names climb out of the folder, are absolute, are empty, start with a dot or contain a
  // separator. Each must leave a refusal quoting the name.
  for (const char* bad : {"../escape", "/tmp/abs", "", ".hidden", "a/b"}) {
    sink.capture(bad);
    EXPECT_TRUE(demo.engine.log().mentions(std::string("screenshot name '") + bad + "' refused")) << bad;
  }
  // Refused names do not count as captures.
  EXPECT_EQ(sink.captured(), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.png"));
  std::filesystem::remove_all(dir);
}

namespace {

// which names the mouse that sent the event; passing SDL_TOUCH_MOUSEID marks one that SDL derived
// from a touch.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The event holds its text in a fixed array, so longer text is cut to fit and still ends in a zero
// byte.
SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  return e;
}

// The modifiers stay zero, meaning no shift, unless the caller sets them.
SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

}  // namespace

TEST(SdlInput, MouseAndTouchReachThePointerAtWorldPoints) {
  test_support::TestEngine t;
  t.engine.system<RenderSystem>().set_screen(1800, 800);  // wide: 100 px per unit, centred
  InputSystem& input = t.engine.system<InputSystem>();
  SdlInput sdl(t.engine);

  // The screen centre is pixel (900, 400), so this press is at ((1200 - 900) / 100, (400 - 200) /
  // 100) = (3, 2).
  sdl.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1200, 200));
  t.frames(1);
  EXPECT_TRUE(input.pointer_held());
  EXPECT_NEAR(input.pointer_world().x, 3, 1e-4);
  EXPECT_NEAR(input.pointer_world().y, 2, 1e-4);
  sdl.handle(mouse_button(SDL_MOUSEBUTTONUP, 1200, 200));
  t.frames(1);
  EXPECT_FALSE(input.pointer_held());

  // The mouse events SDL makes up from a touch are not a second click.
  SDL_Event fake = mouse_button(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID);
  // False means the event was not used, and the frame after it must show no press.
  EXPECT_FALSE(sdl.handle(fake));
  t.frames(1);
  EXPECT_FALSE(input.pointer_held());

  sdl.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  // Finger positions are fractions of the window: 0.25 of 1800 is pixel 450, which is world x =
  // (450 - 900) / 100 = -4.5.
  sdl.handle(finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f));
  t.frames(1);
  ASSERT_EQ(input.touches().size(), 2u);
  // SDL's finger ids can be any number. Here 77 and 78 become 0 and 1 in the order they went down,
  // and the pointer follows the first.
  EXPECT_EQ(input.touches().at(0).finger, 0);
  EXPECT_EQ(input.touches().at(1).finger, 1);
  EXPECT_NEAR(input.pointer_world().x, 0, 1e-4);
  EXPECT_NEAR(input.touches().at(1).world.x, -4.5f, 1e-4);
  sdl.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  sdl.handle(finger(SDL_FINGERUP, 78, 0.25f, 0.5f));
  t.frames(1);
  EXPECT_TRUE(input.touches().empty());
  EXPECT_FALSE(input.pointer_held());
}

TEST(SdlInput, EscapeAndAndroidBackAreTheHeldBackKey) {
  test_support::TestEngine t;
  InputSystem& input = t.engine.system<InputSystem>();
  SdlInput sdl(t.engine);
  // The two keys overlap: Escape goes down, Back goes down, Escape comes up. A single flag cleared
  // by any release would lose the key that is still down.
  sdl.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(input.back_key_held());
  sdl.handle(key(SDL_KEYDOWN, SDLK_AC_BACK));
  sdl.handle(key(SDL_KEYUP, SDLK_ESCAPE));
  EXPECT_TRUE(input.back_key_held()) << "the other key still holds it";
  sdl.handle(key(SDL_KEYUP, SDLK_AC_BACK));
  EXPECT_FALSE(input.back_key_held());
  EXPECT_FALSE(sdl.handle(key(SDL_KEYDOWN, SDLK_a)));
}

TEST(SdlInput, LosingFocusMidDragReleasesThePress) {
  test_support::TestEngine t;
  InputSystem& input = t.engine.system<InputSystem>();
  SdlInput sdl(t.engine);
  sdl.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 600, 400));
  t.frames(1);
  ASSERT_TRUE(input.pointer_held());
  // No button-up event is sent, so the press can end only through this call. The next frame then
  // shows it released.
  sdl.release_all();
  t.frames(1);
  EXPECT_FALSE(input.pointer_held());
}

TEST(SdlInput, TypedTextGoesToTheEditedFieldOnly) {
  test_support::TestEngine t;
  UiSystem& ui = t.engine.system<UiSystem>();
  SdlInput sdl(t.engine);
  UiInputField& field = t.scene().create("Name").add<UiInputField>();
  // The result tells whether the event was used; with no field in focus, typed text is left alone.
  EXPECT_FALSE(sdl.handle(text("x"))) << "no field edited";
  ui.focus(field);
  // Brings SDL's text input state in line with what the UI wants. No window loop runs here, so the
  // test calls it after each change of focus.
  sdl.sync_text_input();
  EXPECT_TRUE(SDL_IsTextInputActive());
  sdl.handle(text("Ab"));
  sdl.handle(text("\xc3\xa9"));  // one two-byte character
  // Must take away both bytes of the character. Removing one would leave half a UTF-8 sequence in
  // front of the c.
  sdl.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  sdl.handle(text("c"));
  t.frames(1);
  EXPECT_EQ(field.text, "Abc");
  // Return ends the edit, so the UI stops asking for text and the next sync switches SDL's text
  // input off.
  sdl.handle(key(SDL_KEYDOWN, SDLK_RETURN));
  t.frames(1);
  EXPECT_FALSE(ui.wants_text_input());
  sdl.sync_text_input();
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(sdl.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE))) << "a plain key again";
}

TEST(SdlInput, WithTheInGameKeyboardUpAPhysicalKeyboardStillTypes) {
  test_support::TestEngine t;
  UiSystem& ui = t.engine.system<UiSystem>();
  SdlInput sdl(t.engine);
  UiInputField& field = t.scene().create("Name").add<UiInputField>();
  t.scene().create("Keys").add<UiKeyboard>();
  ui.focus(field);
  // The on-screen keyboard shows once a field has focus and a frame has run.
  t.frames(1);
  ASSERT_TRUE(ui.keyboard_shown());
  // Text input off (as where the system keyboard would open): letter keys type.
  SDL_Event m = key(SDL_KEYDOWN, SDLK_m);
  // With no text event to carry the capital, the letter's case has to come from the shift
  // modifier.
  m.key.keysym.mod = KMOD_LSHIFT;
  EXPECT_TRUE(sdl.handle(m));
  EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_SPACE)));
  t.frames(1);
  EXPECT_EQ(field.text, "M ");
  // Without a system keyboard to keep closed, text input comes on and brings the text.
  sdl.sync_text_input();
  // The expected state depends on the platform: where SDL can open a screen keyboard, text input
  // stays off so that it does not cover the game's own.
  EXPECT_EQ(SDL_IsTextInputActive(), SDL_HasScreenKeyboardSupport() ? SDL_FALSE : SDL_TRUE);
  if (SDL_IsTextInputActive()) {
    // With text input on, SDL sends a key event and a text event for one key press. Using both
    // would type the letter twice.
    EXPECT_FALSE(sdl.handle(key(SDL_KEYDOWN, SDLK_a))) << "the text event types it";
    sdl.handle(text("a"));
    t.frames(1);
    EXPECT_EQ(field.text, "M a");
  }
  // SDL's text input state is global to the process. Ending the edit and syncing switches it off,
  // so that it does not carry over into the next test.
  ui.end_edit();
  t.frames(1);
  sdl.sync_text_input();
}

namespace {

// A game of one still scene in a folder of its own, so its file can be edited.
struct StillGame {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("metro-still-" + std::to_string(::getpid()));
  std::unique_ptr<Application> app;
  StillGame() {
    // Starts from an empty folder, as creating the link below would fail if one were already
    // there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    // Links to the real pictures instead of copying them; only the scene files belong to this
    // test.
    std::filesystem::create_directory_symlink(std::filesystem::path(METRO_ASSET_DIR) / "art", dir / "art");
    std::ofstream(dir / "scenes" / "build.yaml") << "scenes:\n  - {name: still, file: still.yaml}\n";
    // The scene file is written before the Application is built on this folder.
    write_scene(3);
    AppOptions o;
    o.asset_dir = dir;
    o.prefs_dir = dir / "prefs";
    o.echo_log = false;
    app = std::make_unique<Application>(std::move(o));
  }
  // remove_all deletes the link itself and does not follow it, so the real art folder is left
  // intact.
  ~StillGame() { std::filesystem::remove_all(dir); }
  // Rewrites the whole file, and the temporary stream closes it at the end of the statement, so a
  // reload afterwards reads complete text.
  void write_scene(float x) {
    std::ofstream(dir / "scenes" / "still.yaml")
        << "version: 1\nobjects:\n  - name: Main Camera\n    components:\n      - Camera: {}\n"
        << "  - name: Dot\n    position: [" << x << ", 0]\n    components:\n"
        << "      - Sprite: {image: art/dot, size: [1, 1]}\n";
  }
};

// SDL copies the event into its queue, so the local one may go out of scope.
void push_key(SDL_Keycode sym) {
  SDL_Event e = key(SDL_KEYDOWN, sym);
  SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlApp, StillScreenIsDrawnOnceAndF5ReloadsTheSceneFile) {
  StillGame game;
  SdlApp window(*game.app, WindowOptions{"test", 600, 400, false, false});
  ASSERT_TRUE(window.ok());
  // Of four steps the first presents a frame and the other three find nothing changed, giving the
  // counts 1 and 3.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(window.step());
  EXPECT_EQ(window.frames_presented(), 1u) << "nothing moved: drawn once";
  EXPECT_EQ(window.frames_skipped(), 3u);
  EXPECT_EQ(game.app->engine().system<RenderSystem>().screen_width(), 600);

  GameObject& dot = game.app->engine().scene().find("Dot");
  // -2 is neither the 3 first written to the file nor the 1 written later, so finding 1 at the end
  // proves that the file was read again.
  dot.set_position({-2, 0, 0});
  window.step();
  EXPECT_EQ(window.frames_presented(), 2u) << "a change is drawn";

  game.write_scene(1);
  push_key(SDLK_F5);
  // Two steps, because a pushed event may be handled only in the second one.
  window.step();
  window.step();
  // Looked up afresh, as the reference taken earlier belongs to the scene from before the reload.
  EXPECT_FLOAT_EQ(game.app->engine().scene().find("Dot").position().x, 1) << "the edited file is live";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // SDL hands over an event pushed after its poll marker in the next frame.
  bool running = window.step() && window.step();
  EXPECT_FALSE(running) << "closing the window ends the loop";
  EXPECT_TRUE(window.closed());
  EXPECT_FALSE(game.app->engine().log().mentions("cannot load picture"));
}

TEST(SdlRender, GlintShinesOnlyWhereThePictureIs) {
  DemoScene demo;
  // A round dot, 2 units across, whose glint sweeps once in 1.5 s.
  Sprite& dot = demo.add_sprite("Round", "art/dot", {-3, 0}, {2, 2}, kRed);
  ShinyEffect& shine = dot.object().add<ShinyEffect>();
  // Off for the plain target's single draw, which then serves as the unchanging reference for the
  // frames that follow.
  shine.set_enabled(false);
  OffscreenTarget plain(1200, 800, demo.engine.log()), shiny(1200, 800, demo.engine.log());
  plain.draw(build_draw_list(demo.engine));
  shine.set_enabled(true);
  // The corner is 0.95 from the centre both ways, about 1.34 in all: beyond the dot's radius of 1,
  // yet within its 2 x 2 box.
  const Vec2 corner{-3.95f, 0.95f};  // inside the bounding box, outside the round picture
  const Vec2 inside{-3.0f, 0.0f};
  bool brightened = false;
  for (int frame = 0; frame < 90; ++frame) {
    demo.frames(1);
    shiny.draw(build_draw_list(demo.engine));
    ASSERT_TRUE(near(plain.pixel(px(corner.x), py(corner.y)), shiny.pixel(px(corner.x), py(corner.y)), 0.01f))
        << "frame " << frame;
    // The band needs to cross the centre in one frame only, so the results are joined with |=.
    // Green is compared because the red dot has little of it, which makes added light easy to see.
    brightened |= shiny.pixel(px(inside.x), py(inside.y)).g > plain.pixel(px(inside.x), py(inside.y)).g + 0.1f;
  }
  EXPECT_TRUE(brightened) << "the band crosses the picture itself";
}

// A glint's band sweeps from well left of its picture to well right of it, but shows
// only inside the picture: only that box is redrawn, frame after frame.
TEST(SdlRender, AGlintChangesOnlyItsPicturesBox) {
  DemoScene demo;
  Sprite& dot = demo.add_sprite("Round", "art/dot", {-3, 0}, {2, 2}, kRed);
  dot.object().add<ShinyEffect>();
  // The picture's pixels, with what filtering may reach past them.
  const int left = px(-4) - 3, right = px(-2) + 3, top = py(1) - 3, bottom = py(-1) + 3;
  DrawList shown = build_draw_list(demo.engine);
  int changed = 0;
  for (int frame = 0; frame < 90; ++frame) {
    demo.frames(1);
    DrawList list = build_draw_list(demo.engine);
    auto areas = changed_areas(shown, list, 1200, 800);
    ASSERT_TRUE(areas.has_value()) << "frame " << frame;
    for (const PixelRect& a : *areas) {
      EXPECT_GE(a.x, left) << "frame " << frame;
      EXPECT_LE(a.x + a.w, right) << "frame " << frame;
      EXPECT_GE(a.y, top) << "frame " << frame;
      EXPECT_LE(a.y + a.h, bottom) << "frame " << frame;
    }
    changed += areas->empty() ? 0 : 1;
    shown = std::move(list);
  }
  EXPECT_GT(changed, 30) << "the band crosses the picture";
}

// Redrawing only the changed areas over the last frame gives the picture a full
// redraw gives: a moving, turning and growing sprite, a pulsing glint over a picture,
// a text that moves, and the items around them left as they were.
TEST(SdlRender, RedrawingOnlyTheChangesMatchesAFullRedraw) {
  DemoScene demo;
  Sprite& dot = demo.scene().find("Dot").need<Sprite>();
  Sprite& round = demo.add_sprite("Round", "art/dot", {-3, 0}, {2, 2}, kRed);
  round.object().add<ShinyEffect>();
  float text_x = -3;
  // Holds text_x by reference, so each list that is built uses the value set for the current
  // frame.
  demo.engine.system<RenderSystem>().add_ui_painter([&text_x](Engine&, DrawList& list) {
    DrawItem t;
    t.kind = DrawItem::Kind::Text;
    t.text = "Moving";
    t.font_size = 0.6f;
    t.center = {text_x, 3};
    t.size = {3, 1};
    t.color = {0.1f, 0.1f, 0.3f, 1};
    list.ui.push_back(t);
  });
  OffscreenTarget partial(1200, 800, demo.engine.log()), full(1200, 800, demo.engine.log());
  // Without this a growing sprite may be drawn from a stretched older raster. Which one depends on
  // what each target drew before, so the two could differ for reasons unrelated to redrawing.
  partial.backend().textures().set_exact_always(true);
  full.backend().textures().set_exact_always(true);
  // From here on shown must describe what partial holds, since the changes are worked out against
  // it.
  DrawList shown = build_draw_list(demo.engine);
  partial.draw(shown);
  // How far a text reaches depends on its font, so the comparison asks the renderer. A text
  // without bounds is passed on as no value.
  auto texts = [&](const DrawItem& item, const ScreenFit& fit) -> std::optional<PixelRect> {
    std::optional<SDL_Rect> r = partial.backend().text_bounds(item, fit);
    if (!r) return std::nullopt;
    return PixelRect{r->x, r->y, r->w, r->h};
  };
  int small = 0;
  for (int frame = 0; frame < 40; ++frame) {
    demo.frames(1);
    dot.object().set_position({3 - 0.12f * static_cast<float>(frame), 2, 0});
    dot.object().set_rotation(static_cast<float>(frame) * 7);
    dot.size = Vec2{1, 1} * (1 + 0.02f * static_cast<float>(frame));
    text_x = -3 + 0.1f * static_cast<float>(frame);
    DrawList list = build_draw_list(demo.engine);
    auto areas = changed_areas(shown, list, 1200, 800, texts);
    // No value is not the same as an empty list, which means that nothing changed.
    ASSERT_TRUE(areas.has_value()) << "small changes, frame " << frame;
    size_t covered = 0;
    std::vector<SDL_Rect> rects;
    for (const PixelRect& a : *areas) {
      rects.push_back({a.x, a.y, a.w, a.h});
      // Overlapping areas are counted twice, so the sum can only overstate the pixels covered. The
      // limit below is a quarter of the screen, 240000 pixels.
      covered += static_cast<size_t>(a.w) * static_cast<size_t>(a.h);
    }
    small += covered < 1200 * 800 / 4 ? 1 : 0;
    // Pixels outside these areas keep what the last frame left there; a missed change would show
    // up as a difference from the full redraw.
    partial.backend().draw_within(list, rects);
    // SDL may queue drawing commands. The backend is called directly here, so they are flushed
    // before pixels are read.
    SDL_RenderFlush(partial.backend().sdl());
    full.draw(list);
    int off = 0;
    // Checks every second pixel both ways, 240000 per frame, to keep 40 frames affordable.
    for (int y = 0; y < 800; y += 2)
      for (int x = 0; x < 1200; x += 2) off += near(partial.pixel(x, y), full.pixel(x, y), 0.02f) ? 0 : 1;
    ASSERT_EQ(off, 0) << "frame " << frame;
    // partial now shows this list, so it becomes the base for the next frame's comparison.
    shown = std::move(list);
  }
  EXPECT_GT(small, 30) << "most frames redraw a small part of the screen";
  EXPECT_FALSE(changed_areas(shown, shown, 1200, 800, texts)->size()) << "nothing changed: nothing to draw";
}

// Items wholly behind opaque pictures drawn later are left out where items pile up,
// and leaving them out changes no pixel: turned covers, flipped ones, and small items
// that peek out past a cover's edge or through the gap between two covers.
TEST(SdlRender, LeavingOutCoveredItemsChangesNoPixel) {
  test_support::TestEngine demo;
  demo.scene().create("Main Camera").add<Camera>().background = kSky;
  int k = 0;
  auto add = [&](const std::string& picture, Vec2 at, Vec2 size, float turn, bool flip, int order) {
    GameObject& o = demo.scene().create("I" + std::to_string(k++));
    o.set_position({at.x, at.y, 0});
    o.set_rotation(turn);
    Sprite& s = o.add<Sprite>();
    s.image = Picture{picture};
    s.size = size;
    s.flip_x = flip;
    s.order = order;
  };
  // A grid of small dots, some under the covers, some at their edges.
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 20; ++j)
      add("art/dot", {-5.8f + 0.4f * static_cast<float>(i), -3.8f + 0.4f * static_cast<float>(j)}, {0.45f, 0.45f}, 0,
          false, 0);
  // Covers, enough to make the pile several screens deep.
  const float turns[] = {0, 17, 45, 90, 133, 200};
  for (int c = 0; c < 6; ++c)
    add("art/black", {-4.0f + 1.6f * static_cast<float>(c), (c % 2 ? 1.2f : -1.2f)}, {3.6f, 3.6f}, turns[c], c % 3 == 1,
        1);
  // Dots under each bar but for their last pixel, clear of the turned covers.
  for (int c = 0; c < 12; ++c)
    add("art/dot", {-5.05f + static_cast<float>(c) + 0.01f - 0.1f, 3.7f}, {0.2f, 0.2f}, 0, false, 0);
  // Bars with gaps between them that dots show through.
  for (int c = 0; c < 12; ++c)
    if (c != 4 && c != 9) add("art/black", {-5.5f + 1.0f * static_cast<float>(c), 0}, {0.9f, 8.0f}, 0, false, 2);
  // The window backend, on SDL's own software renderer so that it runs headless.
  struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::optional<WindowRenderer> backend;
    ~Target() {
      backend.reset();
      SDL_DestroyRenderer(sdl);
      SDL_FreeSurface(surface);
    }
    Uint32 at(int x, int y) const {
      return static_cast<const Uint32*>(
          surface->pixels)[static_cast<size_t>(y) * (static_cast<size_t>(surface->pitch) / 4) + static_cast<size_t>(x)];
    }
  } with, without;
  with.backend.emplace(with.sdl, demo.engine.log());
  without.backend.emplace(without.sdl, demo.engine.log());
  without.backend->set_hide_covered(false);
  DrawList list = build_draw_list(demo.engine);
  // Once sizes have settled both hold the same rasters, whatever order they were asked in.
  for (uint64_t frame = 0; frame <= TextureCache::kSettleFrames; ++frame) {
    with.backend->draw(list), without.backend->draw(list);
    SDL_RenderFlush(with.sdl), SDL_RenderFlush(without.sdl);
  }
  EXPECT_GT(with.backend->last_hidden(), 40u) << "dots under the covers are left out";
  EXPECT_EQ(without.backend->last_hidden(), 0u);
  int off = 0;
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1200; ++x) off += with.at(x, y) != without.at(x, y);
  EXPECT_EQ(off, 0);
}

namespace {

// A window backend on SDL's own software renderer, so that it runs headless.
struct SoftWindow {
  explicit SoftWindow(int width = 1200, int height = 800)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl(SDL_CreateSoftwareRenderer(surface)) {}
  SoftWindow(const SoftWindow&) = delete;
  SoftWindow& operator=(const SoftWindow&) = delete;
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  ~SoftWindow() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  Uint32 at(int x, int y) const {
    return static_cast<const Uint32*>(
        surface->pixels)[static_cast<size_t>(y) * (static_cast<size_t>(surface->pitch) / 4) + static_cast<size_t>(x)];
  }
};

}  // namespace

// A fade sheet bigger than the screen is one flat colour: its raster stays a few pixels
// a side whatever size it is drawn at, and it still covers its whole box.
TEST(SdlRender, FlatPictureKeepsOneSmallRasterForEverySize) {
  test_support::TestEngine demo;
  SoftWindow window;
  std::optional<WindowRenderer> backend(std::in_place, window.sdl, demo.engine.log());
  demo.scene().create("Main Camera").add<Camera>().background = kSky;
  GameObject& sheet = demo.scene().create("Fade");
  Sprite& s = sheet.add<Sprite>();
  s.image = Picture{"art/black"};
  s.size = {26, 10};
  TextureCache& cache = backend->textures();
  for (Vec2 size : {Vec2{26, 10}, Vec2{16, 10}, Vec2{4, 3}}) {
    s.size = size;
    for (uint64_t f = 0; f <= TextureCache::kSettleFrames; ++f) backend->draw(build_draw_list(demo.engine));
    SDL_RenderFlush(window.sdl);
    const CachedTexture& tex = cache.get("art/black", size.x * 100, size.y * 100);
    EXPECT_LE(std::max(tex.width, tex.height), TextureCache::kFlatSide) << size.x;
    EXPECT_FALSE(tex.placeholder);
    const int half_w = std::min(599, static_cast<int>(size.x * 50) - 1),
              half_h = std::min(399, static_cast<int>(size.y * 50) - 1);
    for (auto [x, y] : {std::pair{600, 400}, {600 - half_w, 400 - half_h}, {600 + half_w, 400 + half_h}})
      EXPECT_EQ(window.at(x, y) & 0xffffffu, 0u) << "black at " << x << "," << y << " for " << size.x;
  }
  EXPECT_EQ(window.at(600 - 210, 400), window.at(5, 5)) << "sky beside the smallest sheet";
  EXPECT_NE(window.at(5, 5) & 0xffffffu, 0u);
  const CachedTexture& dot = cache.get("art/dot", 300, 300);
  EXPECT_EQ(dot.width, 300) << "a picture with a shape keeps its size";
  backend.reset();
}

// One font face serves every line height: a text made after other sizes were drawn is
// the same, pixel for pixel, as one from a cache that never drew another size.
TEST(SdlRender, TextAtOneSizeIsTheSameWhateverSizesCameBefore) {
  SoftWindow window;
  Log log;
  log.set_echo(false);
  auto pixels = [&](TextCache& cache, int line_px) {
    const TextTexture& t = cache.get("Tickets, please!", line_px, 0);
    SDL_SetRenderDrawColor(window.sdl, 0, 0, 0, 255);
    SDL_RenderClear(window.sdl);
    SDL_Rect to{0, 0, t.width, t.height};
    SDL_RenderCopy(window.sdl, t.texture.get(), nullptr, &to);
    SDL_RenderFlush(window.sdl);
    std::vector<Uint32> out;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) out.push_back(window.at(x, y));
    return std::make_pair(std::make_pair(t.width, t.height), out);
  };
  TextCache mixed(window.sdl, log);
  if (!mixed.has_font()) GTEST_SKIP() << "no font installed";
  for (int px : {80, 23, 140}) pixels(mixed, px);
  for (int px : {37, 61}) {
    TextCache fresh(window.sdl, log);
    auto a = pixels(mixed, px), b = pixels(fresh, px);
    EXPECT_EQ(a.first, b.first) << px;
    EXPECT_TRUE(a.second == b.second) << px;
    EXPECT_GT(a.first.second, px * 3 / 4) << "a line as tall as asked";
  }
}

// A screen whose pictures need more than the budget (a phone's resolution) keeps them
// while it shows them: each new picture is rasterised once, and the others are not made
// again, neither in frames drawn whole nor after frames that redraw only a part. The
// next screen's pictures then take their place.
TEST(SdlRender, AScreenOverTheBudgetKeepsItsRastersWhileItShowsThem) {
  test_support::TestEngine demo;
  constexpr int kW = 2880, kH = 1920;  // 240 pixels a unit: each quarter 5.5 MB
  const size_t quarter = size_t{1440} * 960 * 4;
  ASSERT_GT(4 * quarter, TextureCache::kKeepBytes);
  auto screen = [](std::vector<std::string> walls, const char* small) {
    DrawList list;
    const Vec2 centres[] = {{-3, 2}, {3, 2}, {-3, -2}, {3, -2}};
    auto add = [&](const std::string& id, Vec2 at, Vec2 size) {
      DrawItem item;
      item.picture = Picture{id};
      item.center = at;
      item.size = size;
      item.color = {1, 1, 1, 1};
      list.world.push_back(item);
    };
    for (size_t i = 0; i < walls.size(); ++i) {
      add(walls[i], centres[i], {6, 4});
      // Drawn before the other walls, so that making its raster makes room among them.
      if (i == 0 && small) add(small, centres[0], {0.5f, 0.5f});
    }
    return list;
  };
  const std::vector<std::string> walls = {"art/loading_bg", "art/menu_bg", "art/hall_wall", "art/token_bg"};
  const char* smalls[] = {"emoji/1f600", "emoji/1f601", "emoji/1f602", "emoji/1f603"};
  const int small_px = 120;  // 0.5 units
  const SDL_Rect small_area{kW / 4 - small_px, kH / 4 - small_px, 2 * small_px, 2 * small_px};

  OffscreenTarget target(kW, kH, demo.engine.log());
  SoftWindow soft(kW, kH);
  std::optional<WindowRenderer> window(std::in_place, soft.sdl, demo.engine.log());
  struct Case {
    const char* name;
    TextureCache& cache;
    std::function<void(const DrawList&, bool)> draw;  // whole, or only round the small picture
  } cases[] = {
      {"software, drawn whole", target.backend().textures(), [&](const DrawList& l, bool) { target.draw(l); }},
      {"window, partly redrawn", window->textures(), [&](const DrawList& l, bool whole) {
         if (whole) return window->draw_frame(l, std::nullopt);
         window->draw_frame(l, std::vector<PixelRect>{{small_area.x, small_area.y, small_area.w, small_area.h}});
       }}};
  for (const Case& c : cases) {
    c.draw(screen(walls, nullptr), true);
    const uint64_t start = c.cache.rasterised();
    for (int i = 0; i < 4; ++i) {
      DrawList list = screen(walls, smalls[i]);
      c.draw(list, false);
      EXPECT_EQ(c.cache.rasterised(), start + static_cast<uint64_t>(i) + 1) << c.name << ": only the new one";
    }
    c.draw(screen(walls, smalls[3]), true);
    EXPECT_EQ(c.cache.rasterised(), start + 4) << c.name << ": drawn whole again, nothing made again";
    // The next screen: the last one's pictures go as its own are made.
    c.draw(screen({"art/ticket_desk", "art/ticket_paydesk", "art/cafe_bg", "art/cab_interior"}, nullptr), true);
    EXPECT_LT(c.cache.bytes(), 5 * quarter) << c.name << ": four walls, not eight";
  }
  window.reset();
  EXPECT_FALSE(demo.engine.log().mentions("cannot"));
}

// A new scene's first frame makes room for its rasters before making them, so it never
// holds its own and all of the last scene's at once; what it draws itself stays. A
// window's raster is a surface and a texture for a moment as it is made: room is made
// for both, so the cache and the raster being made stay within the budget together.
TEST(SdlRender, ASceneChangeKeepsTheRastersWithinTheirBudget) {
  test_support::TestEngine demo;
  OffscreenTarget target(1200, 800, demo.engine.log());
  SoftWindow window;
  std::optional<WindowRenderer> on_window(std::in_place, window.sdl, demo.engine.log());
  const char* scenes[2][4] = {{"art/loading_bg", "art/menu_bg", "art/hall_wall", "art/token_bg"},
                              {"art/ticket_desk", "art/ticket_paydesk", "art/cafe_bg", "art/cab_interior"}};
  const size_t wall = 1200u * 800 * 4;
  struct Case {
    const char* name;
    TextureCache& cache;
    size_t held_while_made;  // bytes a raster being made holds beside the cache
  } cases[] = {{"software", target.backend().textures(), wall}, {"window", on_window->textures(), 2 * wall}};
  for (const Case& c : cases) {
    for (auto& scene : scenes) {
      // One frame of a scene: its four walls, each the whole screen.
      std::vector<const CachedTexture*> drawn;
      for (const char* picture : scene) {
        const size_t drawn_before = drawn.size() * wall;
        drawn.push_back(&c.cache.get(picture, 1200, 800));
        const size_t others = c.cache.bytes() - wall;  // what the cache held while it was made
        // Over the budget only with rasters this frame draws, which cannot go.
        EXPECT_TRUE(others + c.held_while_made <= TextureCache::kKeepBytes || others == drawn_before)
            << c.name << " " << picture << ": " << others << " bytes held beside it";
        EXPECT_LE(c.cache.bytes(), TextureCache::kKeepBytes) << c.name << " " << picture;
      }
      EXPECT_EQ(c.cache.bytes(), 4 * wall) << c.name << ": the four drawn now are all held";
      for (const CachedTexture* t : drawn) EXPECT_TRUE((t->pixels || t->texture) && !t->placeholder) << c.name;
      c.cache.end_frame();
    }
  }
  on_window.reset();
  EXPECT_FALSE(demo.engine.log().mentions("cannot"));
}

// A title zooming in asks a new line height every frame and never one it passed: only
// the sizes of this frame and the last are kept. Texts that stay (a new one every frame
// here) go once their bytes pass the budget, least recently drawn first; texts still
// drawn stay.
TEST(SdlRender, AZoomingTextKeepsItsTexturesWithinTheirBudget) {
  SoftWindow window;
  Log log;
  log.set_echo(false);
  TextCache texts(window.sdl, log);
  if (!texts.has_font()) GTEST_SKIP() << "no font installed";
  auto bytes_of = [](const TextTexture& t) { return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4; };
  const TextTexture* label = &texts.get("Score", 30, 0);
  const size_t label_bytes = bytes_of(*label);
  size_t last = 0;
  for (int px = 40; px <= 400; px += 4) {
    label = &texts.get("Score", 30, 0);
    const TextTexture& title = texts.get("Well done!", px, 0);
    ASSERT_TRUE(title.texture);
    texts.end_frame();
    EXPECT_LE(texts.bytes(), label_bytes + bytes_of(title) + last) << "sizes passed are gone at " << px;
    last = bytes_of(title);
  }
  EXPECT_EQ(&texts.get("Score", 30, 0), label) << "the label drawn every frame kept its texture";

  size_t most = 0;
  for (int px = 40; px <= 400; px += 4) {
    label = &texts.get("Score", 30, 0);
    const TextTexture& title = texts.get("Well done! " + std::to_string(px), px, 0);
    ASSERT_TRUE(title.texture);
    texts.end_frame();
    most = std::max(most, texts.bytes());
    EXPECT_LE(texts.bytes(), TextCache::kKeepBytes + bytes_of(title) * 2) << px;
  }
  EXPECT_GT(most, TextCache::kKeepBytes / 2) << "the texts did pass the budget's size";
  EXPECT_EQ(&texts.get("Score", 30, 0), label) << "the label drawn every frame kept its texture";
}
