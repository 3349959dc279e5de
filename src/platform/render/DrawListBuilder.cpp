// Collects, masks and sorts what the scene shows this frame.
#include "platform/render/DrawListBuilder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/ShinyEffect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteMask.hpp"
#include "platform/render/RuntimePictures.hpp"

namespace platform {

namespace {

using SortKey = DrawListScratch::Key;

class Builder {
 public:
  Builder(Engine& engine, DrawList& list, DrawListScratch& scratch)
      : engine_(engine), list_(list), masks_(scratch.masks), items_(scratch.items), keys_(scratch.keys) {
    items_.clear(), keys_.clear();
  }

  void collect() {
    masks_ = engine_.scene().live_components<SpriteMask>();
    time_ = engine_.clock().time();
    engine_.scene().for_each([this](GameObject& o) {
      if (!o.active_in_hierarchy()) return;
      for (auto& c : o.components()) {
        if (c->removed() || !c->enabled()) continue;
        if (auto* s = dynamic_cast<Sprite*>(c.get())) {
          add_sprite(*s);
        } else if (auto* e = dynamic_cast<ParticleEmitter*>(c.get())) {
          add_particles(*e);
        }
      }
    });
  }

  void sort_into_list() {
    auto by_order = [](const SortKey& a, const SortKey& b) { return a.order < b.order; };
    std::stable_sort(keys_.begin(), keys_.end(), by_order);
    list_.world.reserve(keys_.size());
    for (const SortKey& k : keys_) list_.world.push_back(std::move(items_[k.index]));
  }

 private:
  void push(int order, DrawItem item) {
    keys_.push_back({order, static_cast<uint32_t>(items_.size())});
    items_.push_back(std::move(item));
  }

  void add_sprite(const Sprite& s) {
    if (!s.visible || s.image.empty() || s.color.a <= 0) return;
    std::optional<Rect> clip;
    if (s.mask == MaskInteraction::VisibleInsideMask) {
      const SpriteMask* m = SpriteMask::for_sprite(s, masks_);
      if (!m) return;
      clip = m->world_rect();
    }
    const GameObject& o = s.object();
    Vec3 scale = o.lossy_scale();
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    item.picture = s.image;
    item.center = o.position().xy();
    item.size = {std::fabs(s.size.x * scale.x), std::fabs(s.size.y * scale.y)};
    item.rotation = o.rotation();
    item.color = s.color;
    item.flip_x = s.flip_x != (scale.x < 0);
    item.clip = clip;
    push(s.order, std::move(item));

    if (auto* shiny = o.get<ShinyEffect>(); shiny && shiny->live()) {
      Rect bounds = s.world_bounds();
      DrawItem glint = shiny->glint(bounds, time_, s.image);
      if (clip) glint.clip = intersect(bounds, *clip);
      push(s.order, std::move(glint));
    }
  }

  void add_particles(const ParticleEmitter& e) {
    if (e.picture.empty()) return;
    for (const Particle& p : e.particles()) {
      float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      float size = lerp(e.start_size, e.end_size, t);
      if (size <= 0) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Picture;
      item.picture = e.picture;
      item.center = p.position;
      item.size = {size, size};
      item.color = p.color;
      float fade = std::clamp(e.fade_from, 0.0f, 0.99f);
      item.color.a *= t <= fade ? 1.0f : 1 - (t - fade) / (1 - fade);
      push(e.order, std::move(item));
    }
  }

  static Rect intersect(const Rect& a, const Rect& b) {
    Rect r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
           {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    r.max = {std::max(r.max.x, r.min.x), std::max(r.max.y, r.min.y)};
    return r;
  }

  Engine& engine_;
  DrawList& list_;
  std::vector<SpriteMask*>& masks_;
  std::vector<DrawItem>& items_;
  std::vector<SortKey>& keys_;
  double time_ = 0;
};

}  // namespace

DrawList build_draw_list(Engine& engine) {
  DrawList list;
  DrawListScratch scratch;
  build_draw_list(engine, list, scratch);
  return list;
}

void build_draw_list(Engine& engine, DrawList& list, DrawListScratch& scratch) {
  {
    // The item vectors keep their storage.
    std::vector<DrawItem> world = std::move(list.world), ui = std::move(list.ui);
    world.clear(), ui.clear();
    list = DrawList{};
    list.world = std::move(world), list.ui = std::move(ui);
  }
  auto* render = engine.try_system<RenderSystem>();
  if (render && render->asks_to_turn()) {
    TurnPicture::draw(list, engine.clock().real_time());
    return;
  }
  list.runtime_pictures = engine.try_system<RuntimePictures>();
  if (Camera* camera = Camera::main(engine)) {
    list.view = camera->view();
    list.clear = camera->background;
    list.band_above = camera->band_above;
    list.band_below = camera->band_below;
  }
  Builder builder(engine, list, scratch);
  builder.collect();
  builder.sort_into_list();
  if (render)
    for (auto& painter : render->ui_painters()) engine.guard(nullptr, "UI painter", [&] { painter(engine, list); });
}

}  // namespace platform
