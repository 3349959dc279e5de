// The draw list as the window builds it every frame, into storage kept from earlier
// frames: the same items, in the same order, as a list made afresh and as a plain
// walk of the scene says, through every change a scene goes through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/render/Damage.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteMask.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"
#include "support/TestEngine.hpp"

using namespace platform;

namespace {

// What each item is: its kind and picture (a text by its text).
std::vector<std::string> names(const std::vector<DrawItem>& items) {
  std::vector<std::string> out;
  for (const DrawItem& i : items)
    out.push_back(i.kind == DrawItem::Kind::Text   ? "text:" + i.text
                  : i.kind == DrawItem::Kind::Fill ? "glint:" + i.picture.id
                                                   : i.picture.id);
  return out;
}

// The world and UI as a walk of every object and component gives them: objects depth
// first, components in attachment order, the world then stably sorted by order.
std::pair<std::vector<std::string>, std::vector<std::string>> walked(const Scene& scene) {
  std::vector<std::pair<int, std::string>> world;
  std::vector<std::string> ui;
  scene.for_each([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    for (auto& c : o.components()) {
      if (c->removed() || !c->enabled()) continue;
      if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->visible) {
        world.emplace_back(s->order, s->image.id);
        if (auto* g = o.get<ShinyEffect>(); g && g->live()) world.emplace_back(s->order, "glint:" + s->image.id);
      } else if (auto* e = dynamic_cast<ParticleEmitter*>(c.get())) {
        for (size_t i = 0; i < e->particles().size(); ++i) world.emplace_back(e->order, e->picture.id);
      } else if (auto* image = dynamic_cast<UiImage*>(c.get())) {
        ui.push_back(image->picture.id);
      } else if (auto* text = dynamic_cast<UiText*>(c.get())) {
        ui.push_back("text:" + text->text);
      }
    }
  });
  std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> order;
  for (auto& w : world) order.push_back(w.second);
  return {order, ui};
}

struct KeptLists {
  DrawList list, shown;
  DrawListScratch scratch;

  // As the window does: build into the list shown two frames ago, then show it.
  const DrawList& build(Engine& engine) {
    build_draw_list(engine, list, scratch);
    std::swap(list, shown);
    return shown;
  }
};

}  // namespace

TEST(DrawList, KeptStorageGivesTheWalksOrderThroughEveryChange) {
  test_support::TestEngine t;
  Scene& s = t.scene();
  s.create("Main Camera").add<Camera>();
  auto sprite = [&](GameObject& o, const std::string& picture, int order) -> Sprite& {
    Sprite& sp = o.add<Sprite>();
    sp.image = Picture{picture};
    sp.order = order;
    return sp;
  };
  GameObject& back = s.create("Back");
  sprite(back, "art/back", -5);
  GameObject& group = s.create("Group");
  GameObject& a = s.create("A", &group);
  sprite(a, "art/a", 1);
  // Two sprites and an emitter between them on one object: attachment order holds.
  GameObject& mixed = s.create("Mixed");
  sprite(mixed, "art/mixed_first", 2);
  ParticleEmitter& sparks = mixed.add<ParticleEmitter>();
  sparks.picture = Picture{"art/spark"};
  sparks.order = 2;
  sparks.count = 3;
  sparks.play();
  Sprite& last_on_mixed = sprite(mixed, "art/mixed_last", 2);
  GameObject& masked = s.create("Masked");
  masked.add<SpriteMask>().size = {1, 1};
  Sprite& inside = sprite(masked, "art/inside_a_long_picture_name", 1);
  inside.mask = MaskInteraction::VisibleInsideMask;
  GameObject& shiny = s.create("Shiny", &group);
  sprite(shiny, "art/shiny", 1);
  shiny.add<ShinyEffect>();
  GameObject& canvas = s.create("Canvas");
  GameObject& label = s.create("Label", &canvas);
  label.add<UiImage>().picture = Picture{"art/panel"};
  label.add<UiText>().text = "Hi";

  KeptLists kept;
  auto expect_same = [&](const char* step) {
    SCOPED_TRACE(step);
    // Twice, so both kept lists (and the sorted storage) serve after the change.
    for (int i = 0; i < 2; ++i) {
      const DrawList& built = kept.build(t.engine);
      DrawList fresh = build_draw_list(t.engine);
      EXPECT_TRUE(same_frame(built, fresh));
      auto [world, ui] = walked(s);
      EXPECT_EQ(names(built.world), world);
      EXPECT_EQ(names(built.ui), ui);
      for (const DrawItem& item : built.world)
        EXPECT_EQ(item.clip.has_value(), item.picture.id == "art/inside_a_long_picture_name" ||
                                             item.kind == DrawItem::Kind::Fill);
    }
  };
  expect_same("built");
  ASSERT_EQ(kept.shown.world.size(), 10u);  // 6 sprites, a glint, 3 sparks

  // Attached out of scene order: the index's own order is not the answer.
  sprite(back, "art/back_later", 1);
  s.create("Late", &a).add<UiText>().text = "Late";
  expect_same("added early in the scene");
  last_on_mixed.set_enabled(false);
  expect_same("disabled");
  group.set_active(false);
  expect_same("deactivated");
  group.set_active(true);
  a.set_parent(&mixed);
  expect_same("reparented");
  back.remove(*back.get<Sprite>());
  s.remove(masked);
  expect_same("removed");
  t.frames(1);  // frees them; the particles move on
  expect_same("freed");
  sparks.clear();
  shiny.get<Sprite>()->order = -10;
  expect_same("orders changed, particles gone");
  s.clear_non_persistent();
  expect_same("scene cleared");
  EXPECT_TRUE(kept.shown.world.empty());
}
