// Every scene on screens wider than 21:9 and taller than 4:3: beyond the bleed the band
// shows only its colours, never one of the scene's objects; on the shapes of phones and
// tablets the art covers the whole screen; nothing outside the design frame can be pressed.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/autoplay/Autoplay.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/ScreenFit.hpp"
#include "platform/render/ScreenshotSink.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/sdl/OffscreenTarget.hpp"
#include "platform/ui/UiScrollView.hpp"
#include "shell/flow/Stations.hpp"
#include "stations/security/SecurityPlay.hpp"
#include "stations/ticket/TicketPlay.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"

using platform::DrawList;
using platform::OffscreenTarget;

namespace {

struct Shape {
  const char* name;
  int w, h;
};
constexpr Shape kShapes[] = {{"32:9", 3840, 1080}, {"3:1", 2400, 800}, {"3:4", 1080, 1440}, {"tall", 900, 1400}};

// Draws the scene on every shape twice, as it is and with the band alone, and notes
// each moment at which a pixel beyond the bleed differs.
class BandCheck {
 public:
  // divisor: the shapes at a fraction of their size, for checks every few frames.
  BandCheck(platform::Engine& engine, int divisor) : engine_(engine) {
    for (const Shape& s : kShapes)
      targets_.push_back(std::make_unique<OffscreenTarget>(s.w / divisor, s.h / divisor, engine.log()));
  }

  void check(const std::string& moment) {
    DrawList full = platform::build_draw_list(engine_);
    DrawList bare = full;
    bare.world.clear();
    bare.ui.clear();
    for (size_t i = 0; i < targets_.size(); ++i) {
      OffscreenTarget& t = *targets_[i];
      t.draw(full);
      std::vector<uint32_t> seen = pixels(t);
      t.draw(bare);
      std::vector<uint32_t> backdrop = pixels(t);
      platform::ScreenFit::Pixels f =
          platform::ScreenFit(full.view, static_cast<float>(t.width()), static_cast<float>(t.height())).bleed_pixels();
      int wrong = 0, wx = -1, wy = -1;
      for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
          bool inside = x >= f.x && x < f.x + f.w && y >= f.y && y < f.y + f.h;
          size_t k = static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x);
          if (!inside && seen[k] != backdrop[k] && wrong++ == 0) wx = x, wy = y;
        }
      ++checks_;
      if (wrong > 0)
        faults_.push_back(moment + " on " + kShapes[i].name + ": " + std::to_string(wrong) +
                          " band pixels from objects, the first at " + std::to_string(wx) + "," + std::to_string(wy));
    }
  }
  const std::vector<std::string>& faults() const { return faults_; }
  int checks() const { return checks_; }

 private:
  static std::vector<uint32_t> pixels(const OffscreenTarget& t) {
    std::vector<uint32_t> out(static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()));
    const SDL_Surface* s = t.surface();
    for (int y = 0; y < t.height(); ++y)
      std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(t.width()),
                  static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(t.width()) * 4);
    return out;
  }

  platform::Engine& engine_;
  std::vector<std::unique_ptr<OffscreenTarget>> targets_;
  std::vector<std::string> faults_;
  int checks_ = 0;
};

// Draws the scene with a clear colour no art uses, on screens whose bleed edge falls on
// half a pixel, and notes each moment at which that colour shows anywhere.
class SeamCheck {
 public:
  static constexpr Shape kSizes[] = {
      {"2532x1170", 2532, 1170}, {"2048x1536", 2048, 1536}, {"2340x1080", 2340, 1080}, {"1179x2556", 1179, 2556}};
  explicit SeamCheck(platform::Engine& engine) : engine_(engine) {
    for (const Shape& s : kSizes) targets_.push_back(std::make_unique<OffscreenTarget>(s.w, s.h, engine.log()));
  }
  void check(const std::string& moment) {
    DrawList list = platform::build_draw_list(engine_);
    list.clear = platform::Color{1, 0, 1, 1};
    for (size_t i = 0; i < targets_.size(); ++i) {
      OffscreenTarget& t = *targets_[i];
      t.draw(list);
      const SDL_Surface* s = t.surface();
      const uint32_t magenta = SDL_MapRGB(s->format, 255, 0, 255);
      int seen = 0, sx = -1, sy = -1;
      for (int y = 0; y < t.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < t.width(); ++x)
          if ((row[x] & 0xffffffu) == (magenta & 0xffffffu) && seen++ == 0) sx = x, sy = y;
      }
      if (seen > 0)
        faults_.push_back(moment + " at " + kSizes[i].name + ": " + std::to_string(seen) +
                          " pixels of the clear colour, the first at " + std::to_string(sx) + "," + std::to_string(sy));
    }
  }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  platform::Engine& engine_;
  std::vector<std::unique_ptr<OffscreenTarget>> targets_;
  std::vector<std::string> faults_;
};

// The autoplay's key moments at full size.
class CheckingSink : public platform::ScreenshotSink {
 public:
  explicit CheckingSink(BandCheck& check) : check_(check) {}
  void capture(const std::string& name) override { check_.check(name); }

 private:
  BandCheck& check_;
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size() && i < 12; ++i) out += lines[i] + "\n";
  return out;
}

}  // namespace

TEST(Screens, TheBandShowsOnlyTheBackdropThroughTheWholeGame) {
  test_support::GameApp g;
  BandCheck key_moments(g.engine(), 1), every_half_second(g.engine(), 4);
  g.engine().install_as<platform::ScreenshotSink, CheckingSink>(key_moments);
  int frame = 0;
  g.d().set_after_frame([&] {
    if (++frame % 30 == 0)
      every_half_second.check("scene " + std::to_string(g.scene()) + " at " +
                              std::to_string(g.engine().clock().time()) + " s");
  });
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();
  EXPECT_GT(key_moments.checks(), 40);
  EXPECT_GT(every_half_second.checks(), 400);
  EXPECT_TRUE(key_moments.faults().empty()) << joined(key_moments.faults());
  EXPECT_TRUE(every_half_second.faults().empty()) << joined(every_half_second.faults());
}

// The scenes no autoplay reaches yet, each for its first seconds.
TEST(Screens, EveryListedSceneKeepsItsObjectsInsideTheBleed) {
  test_support::GameApp probe;
  int scenes = static_cast<int>(probe.engine().scene_list().size());
  ASSERT_GT(scenes, 5);
  for (int index = 0; index < scenes; ++index) {
    SCOPED_TRACE(index);
    test_support::GameApp g(index);
    BandCheck check(g.engine(), 4);
    for (int i = 0; i < 8; ++i) {
      g.d().seconds(0.5);
      check.check("scene " + std::to_string(index) + " at " + std::to_string(g.engine().clock().time()) + " s");
    }
    EXPECT_TRUE(check.faults().empty()) << joined(check.faults());
  }
}

// Every scene's art reaches every edge of the bleed, and the band meets it, with no
// line of the clear colour where an edge falls on half a pixel.
TEST(Screens, TheArtAndTheBandLeaveNoSeamOnPhonesAndTablets) {
  test_support::GameApp probe;
  int scenes = static_cast<int>(probe.engine().scene_list().size());
  for (int index = 0; index < scenes; ++index) {
    SCOPED_TRACE(index);
    test_support::GameApp g(index);
    SeamCheck check(g.engine());
    for (int i = 0; i < 3; ++i) {
      g.d().seconds(1.0);
      check.check("scene " + std::to_string(index) + " at " + std::to_string(g.engine().clock().time()) + " s");
    }
    EXPECT_TRUE(check.faults().empty()) << joined(check.faults());
  }
}

TEST(Screens, WhatWaitsBeyondTheFrameCannotBeTapped) {
  test_support::GameApp g(test_support::scene_index(station("SecurtyCheck").scene));
  PlayContext play{g.d()};
  platform::Scene& s = g.engine().scene();
  // The panel icons wait at x = -10.4 while the opening cover is up.
  g.d().frames(5);
  g.d().tap({-10.4f, 2.35f});
  g.d().seconds(1);
  EXPECT_EQ(s.try_find("FloorPanel"), nullptr) << "the floor panel stays closed";
  EXPECT_EQ(g.engine().log().count("L"), 0u) << "no scroll was started";

  // The leave button waits at x = 10.5 through the bag part.
  ASSERT_TRUE(security_play::decorate(play, 1, 2));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(security_play::scan_passenger(play));
  ASSERT_TRUE(g.d().run_until([&] { return s.try_find("OtherObj") != nullptr; }, 2));
  g.d().tap(s.find("next").position().xy());
  g.d().frames(5);
  EXPECT_EQ(g.scene(), test_support::scene_index(station("SecurtyCheck").scene));
  EXPECT_EQ(g.store().get_int("Sel1"), 0);
}

// While the child types, the keyboard hides the passport page below it on every shape
// from 4:3 to 21:9: the screen is the same with the page left out. Started here, the
// office also shows its "Token first?" pop-up over the card.
TEST(Screens, TheKeyboardHidesThePassportPageOnEveryShape) {
  test_support::GameApp g(test_support::scene_index(station("Ticketoffice").scene));
  PlayContext play{g.d()};
  ASSERT_TRUE(ticket_play::wait_for_passport(play));
  ASSERT_TRUE(ticket_play::open_form(play));
  g.d().seconds(1.0);
  auto& page = g.engine().scene().find("Page").need<platform::Sprite>();
  DrawList full = platform::build_draw_list(g.engine());
  page.set_enabled(false);
  DrawList without = platform::build_draw_list(g.engine());
  page.set_enabled(true);
  auto pixels = [](const OffscreenTarget& t) {
    std::vector<uint32_t> out;
    const SDL_Surface* surface = t.surface();
    for (int y = 0; y < t.height(); ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
      out.insert(out.end(), row, row + t.width());
    }
    return out;
  };
  constexpr Shape kPhones[] = {{"4:3", 400, 300}, {"3:2", 300, 200}, {"20:9", 600, 270}, {"21:9", 630, 270}};
  for (const Shape& s : kPhones) {
    OffscreenTarget t(s.w, s.h, g.engine().log());
    // Each drawn once before, so that both use the rasters the cache settles on.
    t.draw(full);
    t.draw(without);
    t.draw(full);
    const std::vector<uint32_t> seen = pixels(t);
    t.draw(without);
    const std::vector<uint32_t> bare = pixels(t);
    // Blending over an opaque plate may still round a level differently.
    size_t differ = 0;
    for (size_t i = 0; i < seen.size(); ++i)
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((seen[i] >> shift) & 0xff) - static_cast<int>((bare[i] >> shift) & 0xff)) > 8) {
          ++differ;
          break;
        }
    EXPECT_EQ(differ, 0u) << s.name;
  }
}
