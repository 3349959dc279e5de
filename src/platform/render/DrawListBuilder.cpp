// Collects, masks and sorts what the scene shows this frame.
#include "platform/render/DrawListBuilder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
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

// A builder lives for one build: collect() first, then sort_into_list(). It writes straight into
// the caller's list through world_, and each key's index is a position in that vector, so nothing
// else may insert or remove world items between the two calls.
class Builder {
 public:
  Builder(Engine& engine, DrawList& list, DrawListScratch& scratch)
      : engine_(engine), world_(list.world), s_(scratch) {
    // The number of keys doubles as the number of items written so far, so it has to start at zero
    // even though world_ still holds last time's items.
    s_.keys.clear();
  }

  void collect() {
    const Scene& scene = engine_.scene();
    time_ = engine_.clock().time();
    scene.live_components(s_.masks);
    scene.live_components(s_.shinies);
    scene.live_components(s_.sprites);
    scene.live_components(s_.emitters);
    // Both kinds back in one scene order.
    size_t e = 0;
    // A merge of two lists already in scene order: e carries on from sprite to sprite, and the
    // emitters left after the last sprite follow below.
    for (const Sprite* s : s_.sprites) {
      for (; e < s_.emitters.size() && Scene::before(*s_.emitters[e], *s); ++e) add_particles(*s_.emitters[e]);
      add_sprite(*s);
    }
    for (; e < s_.emitters.size(); ++e) add_particles(*s_.emitters[e]);
    // Drops what is left of a longer previous frame: with 10 old items and 7 keys, the last 3 go.
    // Afterwards there is exactly one item per key, which the sort relies on.
    world_.erase(world_.begin() + static_cast<std::ptrdiff_t>(s_.keys.size()), world_.end());
  }

  void sort_into_list() {
    // The index breaks ties between equal orders: the same as a stable sort.
    auto by_order = [](const SortKey& a, const SortKey& b) {
      return a.order != b.order ? a.order < b.order : a.index < b.index;
    };
    if (std::is_sorted(s_.keys.begin(), s_.keys.end(), by_order)) return;
    std::sort(s_.keys.begin(), s_.keys.end(), by_order);
    s_.sorted.resize(s_.keys.size());
    // Each index occurs in one key only, so each item is swapped out once and no strings are
    // copied. Orders 5, 0, 5 give the indices 1, 0, 2. The old contents of s_.sorted end up in the
    // scratch for reuse.
    for (size_t i = 0; i < s_.keys.size(); ++i) std::swap(s_.sorted[i], world_[s_.keys[i].index]);
    std::swap(s_.sorted, world_);
  }

 private:
  // The next world item, over last time's in place: their strings keep their storage.
  DrawItem& next(int order) {
    auto index = static_cast<uint32_t>(s_.keys.size());
    s_.keys.push_back({order, index});
    if (index == world_.size()) return world_.emplace_back();
    static const DrawItem kBlank;
    DrawItem& item = world_[index];
    // Callers set only some of the fields, so without this reset an old clip or flip would show up
    // on a new item.
    item = kBlank;
    return item;
  }

  void add_sprite(const Sprite& s) {
    if (!s.visible || s.image.empty() || s.color.a <= 0) return;
    const SpriteMask* mask = nullptr;
    // A sprite that wants a mask and finds none is not drawn at all. For the other setting the
    // search is skipped and mask stays null, meaning no clip.
    if (s.mask == MaskInteraction::VisibleInsideMask && !(mask = SpriteMask::for_sprite(s, s_.masks))) return;
    const GameObject& o = s.object();
    Vec3 scale = o.lossy_scale();
    DrawItem& item = next(s.order);
    item.kind = DrawItem::Kind::Picture;
    item.picture = s.image;
    item.center = o.position().xy();
    // The size stays positive and flip_x below carries the mirroring: a width of 2 at scale -1.5
    // becomes 3, flipped. A sprite already flipped and then mirrored by its scale comes out
    // unflipped.
    item.size = {std::fabs(s.size.x * scale.x), std::fabs(s.size.y * scale.y)};
    item.rotation = o.rotation();
    item.color = s.color;
    item.flip_x = s.flip_x != (scale.x < 0);
    if (mask) item.clip = mask->world_rect();

    if (!shines(o)) return;
    if (auto* shiny = o.get<ShinyEffect>(); shiny && shiny->live()) {
      Rect bounds = s.world_bounds();
      DrawItem glint = shiny->glint(bounds, time_, s.image);
      if (mask) glint.clip = intersect(bounds, mask->world_rect());
      // Appended after its sprite with the same order, the glint gets the higher index and so is
      // drawn over it. This call may grow world_, so the item reference above must not be used
      // afterwards.
      next(s.order) = std::move(glint);
    }
  }

  // A live glint somewhere on the object (which one shines is get's answer).
  bool shines(const GameObject& o) const {
    return std::any_of(s_.shinies.begin(), s_.shinies.end(), [&](const ShinyEffect* g) { return &g->object() == &o; });
  }

  void add_particles(const ParticleEmitter& e) {
    if (e.picture.empty()) return;
    for (const Particle& p : e.particles()) {
      float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      float size = lerp(e.start_size, e.end_size, t);
      if (size <= 0) continue;
      DrawItem& item = next(e.order);
      item.kind = DrawItem::Kind::Picture;
      item.picture = e.picture;
      item.center = p.position;
      item.size = {size, size};
      item.color = p.color;
      // The cap of 0.99 keeps the divisor below from reaching zero. With fade_from 0.5, a particle
      // at t = 0.75 keeps half its alpha; with 0, alpha falls evenly over the whole life.
      float fade = std::clamp(e.fade_from, 0.0f, 0.99f);
      item.color.a *= t <= fade ? 1.0f : 1 - (t - fade) / (1 - fade);
    }
  }

  static Rect intersect(const Rect& a, const Rect& b) {
    Rect r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
           {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    // Boxes that don't meet would give a max below min. Spans 0..1 and 3..4 give min 3 and max 1,
    // raised here to 3: an empty box, not an inverted one.
    r.max = {std::max(r.max.x, r.min.x), std::max(r.max.y, r.min.y)};
    return r;
  }

  Engine& engine_;
  std::vector<DrawItem>& world_;
  DrawListScratch& s_;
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
    // The item vectors keep their storage; the world's items are written over.
    std::vector<DrawItem> world = std::move(list.world), ui = std::move(list.ui);
    ui.clear();
    // Resets the fields that are not set on every path below, such as the view when there is no
    // main camera.
    list = DrawList{};
    list.world = std::move(world), list.ui = std::move(ui);
  }
  auto* render = engine.try_system<RenderSystem>();
  if (render && render->asks_to_turn()) {
    // The old world items are still in the list, and the builder that would trim them doesn't run
    // on this path.
    list.world.clear();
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
