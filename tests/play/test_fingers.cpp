// Every control a child presses, measured where it is shown through the whole game:
// at least 48 CSS px (about 9 mm) on its smaller side on a 6-inch landscape phone
// (844 x 390), and lying in the design frame, not half in the bleed nor waiting there,
// where a press reaches nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/autoplay/Autoplay.hpp"
#include "helpers/Drag.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ScreenFit.hpp"
#include "platform/render/ScreenshotSink.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiDragEvents.hpp"
#include "platform/ui/UiElementBox.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiScrollView.hpp"
#include "shell/pause/Pause_Menu_Get_Name.hpp"
#include "stations/cafe/Drag3.hpp"
#include "stations/ticket/Drag2.hpp"
#include "stations/train/Drag4.hpp"
#include "stations/train/HandleManage.hpp"
#include "support/GameApp.hpp"

using namespace train;

using namespace ticket;

using namespace cafe;

using platform::GameObject;
using platform::Rect;

namespace {

// The phone's screen in CSS px. ScreenFit is given this size, so its scale turns units straight
// into CSS px and sides compare with kFingerPx without a further conversion.
constexpr float kPhoneW = 844, kPhoneH = 390;  // CSS px
constexpr float kFingerPx = 48;

// One pressable area as it stands at the moment of a check. The ui flag picks the coordinate
// system of box, so world and UI boxes must not be compared with each other or with the other's
// frame.
struct Control {
  platform::ObjectId id;
  std::string name;
  Rect box;  // world units (UI: design-frame units)
  bool ui;
  bool scrolled;  // content of a scroll view or a dragged strip: may pass the frame's edge
};

// Finds by type the live behaviours that make a collider a control. A collider whose press is
// handled by a class missing from this list goes unmeasured, so a new such class has to be added
// here.
bool world_control(const GameObject& o) {
  for (auto& c : o.components()) {
    const auto* b = dynamic_cast<const platform::Behaviour*>(c.get());
    if (!b || !b->live()) continue;
    if (dynamic_cast<const platform::TapButton*>(b) || dynamic_cast<const Drag*>(b) || dynamic_cast<const Drag2*>(b) ||
        dynamic_cast<const Drag3*>(b) || dynamic_cast<const Drag4*>(b) || dynamic_cast<const HandleManage*>(b) ||
        dynamic_cast<const Pause_Menu_Get_Name*>(b))
      return true;
  }
  return false;
}

// A Sprite decides alone when there is one, and the UiImage is looked at only without it. An
// object with neither counts as shown, so that a bare hit area is still measured.
bool shown(const GameObject& o) {
  if (const auto* s = o.get<platform::Sprite>()) return s->enabled() && s->visible && s->color.a > 0.05f;
  if (const auto* i = o.get<platform::UiImage>()) return i->live() && i->color.a > 0.05f;
  return true;
}

// Looks at ancestors only, starting from the parent. An object that carries Drag itself is not
// caught here, so controls() adds that case for world colliders.
bool scrolled(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->get<platform::UiScrollView>() || p->get<Drag>()) return true;
  return false;
}

// The controls the scene shows now: world colliders that take presses, UI buttons,
// drag areas and input fields.
std::vector<Control> controls(platform::Engine& engine) {
  std::vector<Control> out;
  engine.scene().for_each([&](GameObject& o) {
    if (!o.active_in_hierarchy() || !shown(o)) return;
    bool moved = scrolled(o);
    // Trigger colliders are left out, and so is a collider with no live pressing behaviour beside
    // it.
    if (auto* c = o.get<platform::BoxCollider>(); c && c->enabled() && !c->trigger && world_control(o))
      out.push_back({o.id(), o.name(), c->world_rect(), false, moved || o.get<Drag>()});
    // ui_hit_box may yield no box, and the button is then left out of the list.
    if (auto* b = o.get<platform::UiButton>(); b && b->clickable())
      if (auto box = platform::ui_hit_box(o, b->size)) out.push_back({o.id(), o.name(), *box, true, moved});
    if (auto* d = o.get<platform::UiDragEvents>(); d && d->live())
      if (auto box = platform::ui_hit_box(o, d->size)) out.push_back({o.id(), o.name(), *box, true, moved});
    if (auto* f = o.get<platform::UiInputField>(); f && f->live())
      out.push_back({o.id(), o.name(), platform::ui_frame::box(o, f->size), true, moved});
  });
  return out;
}

// Index in the high half, generation in the low: index 2, generation 3 gives 0x200000003. An
// object with another generation in the same slot gets its own key, so it is not compared with its
// predecessor's box. The widening comes before the shift, as a 32-bit value cannot be shifted by
// 32.
uint64_t key(platform::ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

// The four edge shifts are summed, so 0.0003 on each edge makes 0.0012 and already counts as
// movement.
bool same(const Rect& a, const Rect& b) {
  return std::abs(a.min.x - b.min.x) + std::abs(a.min.y - b.min.y) + std::abs(a.max.x - b.max.x) +
             std::abs(a.max.y - b.max.y) <
         1e-3f;
}

// Strict comparisons: boxes that only touch along an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
// The slack of 0.001 units keeps rounding from failing a control that lies exactly on the frame's
// edge.
bool inside(const Rect& a, const Rect& b) {
  return a.min.x >= b.min.x - 1e-3f && a.max.x <= b.max.x + 1e-3f && a.min.y >= b.min.y - 1e-3f &&
         a.max.y <= b.max.y + 1e-3f;
}

// Notes each scene's smallest control and every control too small or cut by the frame.
class FingerCheck {
 public:
  explicit FingerCheck(platform::Engine& engine) : engine_(engine) {}

  // Judges a control only if its box equals the one from the call before, so a first call merely
  // records and at least two are needed. Size is judged at every call; the position against the
  // frame only when settled is true, since controls may rest outside it between key moments.
  void check(const std::string& moment, bool settled) {
    platform::View world_view = platform::Camera::main_view(engine_);
    platform::ScreenFit world(world_view, kPhoneW, kPhoneH), ui(platform::View{}, kPhoneW, kPhoneH);
    Rect world_frame = platform::ScreenFit::frame_world(world_view), ui_frame = platform::ScreenFit::frame_world({});
    std::string scene = engine_.current_scene_name();
    std::map<uint64_t, Rect> now;
    for (const Control& c : controls(engine_)) {
      const platform::ScreenFit& fit = c.ui ? ui : world;
      const Rect& frame = c.ui ? ui_frame : world_frame;
      // Stored before any of the skips below, so a control still moving now can be judged at the
      // next call.
      now[key(c.id)] = c.box;
      // Still coming in, growing or leaving: judged once it stands still.
      auto last = last_.find(key(c.id));
      if (last == last_.end() || !same(last->second, c.box)) continue;
      if (!overlaps(c.box, frame)) {
        // Waiting off screen: beyond the bleed, where no screen shows it.
        const Rect bleed = platform::ScreenFit::bleed_world(c.ui ? platform::View{} : world_view);
        if (settled && !c.scrolled && overlaps(c.box, bleed))
          cut_.insert(moment + ": " + c.name + " waits in sight beside the frame, where a press reaches nothing");
        continue;
      }
      // Less than one CSS px on either side counts as hidden by scaling, and must not become the
      // scene's smallest control.
      if (c.box.size().x * fit.scale < 1 || c.box.size().y * fit.scale < 1) continue;  // shrunk away
      // At a scale of 50, a box of 0.9 x 2 units is 45 x 100 CSS px; its side is 45, under the 48
      // required.
      float w = c.box.size().x * fit.scale, h = c.box.size().y * fit.scale, side = std::min(w, h);
      Smallest& s = smallest_[scene];
      // An empty name marks the entry that operator[] has just created, whose side of 0 would
      // otherwise beat every control.
      if (s.name.empty() || side < s.side) s = {c.name, side, w, h};
      std::string where = moment + ": " + c.name + " (" + std::to_string(static_cast<int>(w)) + " x " +
                          std::to_string(static_cast<int>(h)) + " CSS px)";
      // The line leaves out the moment, so the set keeps one entry for a control seen many times
      // at the same size. The printed numbers are cut to whole px, while the comparison uses the
      // exact side.
      if (side < kFingerPx)
        small_.insert(scene + " " + c.name + " " + std::to_string(static_cast<int>(w)) + "x" +
                      std::to_string(static_cast<int>(h)));
      if (settled && !c.scrolled && !inside(c.box, frame)) cut_.insert(where + " reaches out of the frame");
    }
    // Replaced whole, not merged: a control absent from one call has to be seen twice again before
    // it is judged.
    last_ = std::move(now);
  }

  struct Smallest {
    std::string name;
    float side = 0, w = 0, h = 0;
  };
  const std::map<std::string, Smallest>& smallest() const { return smallest_; }
  std::string small() const { return joined(small_); }
  std::string cut() const { return joined(cut_); }
  bool fine() const { return small_.empty() && cut_.empty(); }

 private:
  static std::string joined(const std::set<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }
  platform::Engine& engine_;
  std::map<std::string, Smallest> smallest_;
  std::map<uint64_t, Rect> last_;
  std::set<std::string> small_, cut_;
};

// Turns each capture the autoplay asks for into a settled check; no picture is written.
class CheckingSink : public platform::ScreenshotSink {
 public:
  explicit CheckingSink(FingerCheck& check) : check_(check) {}
  void capture(const std::string& name) override { check_.check(name, true); }

 private:
  FingerCheck& check_;
};

}  // namespace

TEST(Fingers, EveryControlOfTheWholeGameIsAFingerWideAndInsideTheFrame) {
  test_support::GameApp g;
  FingerCheck check(g.engine());
  g.engine().install_as<platform::ScreenshotSink, CheckingSink>(check);
  int frame = 0;
  g.d().set_after_frame([&] {
    // Frames 15, 30, 45 and so on. These share the remembered boxes with the captures, so a
    // control is compared with whichever check came last, and false keeps passing positions from
    // being reported.
    if (++frame % 15 == 0) check.check("scene " + std::to_string(g.scene()), false);
  });
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();
  std::string table;
  for (const auto& [scene, s] : check.smallest())
    table += scene + ": " + s.name + " " + std::to_string(static_cast<int>(s.w)) + " x " +
             std::to_string(static_cast<int>(s.h)) + " CSS px\n";
  std::printf("The smallest control of each scene at %gx%g:\n%s", kPhoneW, kPhoneH, table.c_str());
  // Guards against an empty pass: with no controls measured, the two checks below would succeed as
  // well.
  EXPECT_GE(check.smallest().size(), 7u) << table;
  EXPECT_TRUE(check.small().empty()) << "smaller than a finger:\n" << check.small();
  EXPECT_TRUE(check.cut().empty()) << check.cut();
}

// The pause menu of a station, open.
TEST(Fingers, ThePauseMenuButtonsAreAFingerWide) {
  test_support::GameApp g(3);
  FingerCheck check(g.engine());
  g.d().seconds(2);
  g.d().tap_object("PauseBtn");
  g.d().seconds(1);
  // Only records the boxes, as nothing is remembered yet; the same call one frame later does the
  // measuring.
  check.check("pause menu", true);
  g.d().frames(1);
  check.check("pause menu", true);
  std::string table;
  for (const auto& [scene, s] : check.smallest())
    table += scene + ": " + s.name + " " + std::to_string(static_cast<int>(s.w)) + " x " +
             std::to_string(static_cast<int>(s.h)) + " CSS px\n";
  std::printf("%s", table.c_str());
  EXPECT_TRUE(check.small().empty()) << "smaller than a finger:\n" << check.small();
}
