// The shared walk through a draw list on an SDL renderer.
#include "platform/render/sdl/SdlRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/render/Quad.hpp"

namespace platform {

namespace {

constexpr float kPileUp = 2.5f;       // screens of item boxes above which hidden items are looked for
constexpr int kSearchBackoff = 15;    // searches skipped after one that was not worth it,
constexpr int kLongestBackoff = 120;  // twice as many after each further one, up to this
constexpr size_t kWorthHiding = 10;   // a search pays when it leaves out one item in this many
constexpr size_t kBigPile = 500;      // items from which a search that does not pay backs off

Uint8 channel(float c) { return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }
constexpr Color kLetterbox{0.07f, 0.07f, 0.1f, 1};

SDL_Color to_sdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

SDL_Rect screen_rect(const Rect& world, const ScreenFit& fit) {
  Vec2 a = fit.world_to_screen({world.min.x, world.max.y});  // top-left on screen
  Vec2 b = fit.world_to_screen({world.max.x, world.min.y});
  int x0 = static_cast<int>(std::floor(a.x + 0.5f)), y0 = static_cast<int>(std::floor(a.y + 0.5f));
  int x1 = static_cast<int>(std::floor(b.x + 0.5f)), y1 = static_cast<int>(std::floor(b.y + 0.5f));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
  return out;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders)
    : renderer_(renderer), textures_(renderer, log, std::move(folders)), texts_(renderer, log) {}

void SdlRenderer::draw(const DrawList& list) {
  textures_.set_runtime_pictures(list.runtime_pictures);
  int w = 1, h = 1;
  output_size(w, h);
  auto fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
  begin_frame(list, fw, fh, true);

  area_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clear_output({channel(list.clear.r), channel(list.clear.g), channel(list.clear.b), 255});
  draw_all(list, fw, fh);
  finish_own_drawing();
  finish_frame(list);
}

void SdlRenderer::output_size(int& w, int& h) { SDL_GetRendererOutputSize(renderer_, &w, &h); }

void SdlRenderer::clear_output(SDL_Color c) {
  finish_own_drawing();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::draw_within(const DrawList& list, const std::vector<SDL_Rect>& areas) {
  textures_.set_runtime_pictures(list.runtime_pictures);
  int w = 1, h = 1;
  output_size(w, h);
  auto fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
  begin_frame(list, fw, fh, false);
  for (const SDL_Rect& a : areas) {
    if (a.w <= 0 || a.h <= 0) continue;
    area_ = a;
    SDL_RenderSetClipRect(renderer_, &a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel(list.clear.r), channel(list.clear.g), channel(list.clear.b), 255);
    finish_own_drawing();
    SDL_RenderFillRect(renderer_, &a);  // a clear honours no clip
    draw_all(list, fw, fh);
  }
  finish_own_drawing();
  area_.reset();
  finish_frame(list);
}

void SdlRenderer::begin_frame(const DrawList& list, float width, float height, bool whole) {
  textures_.begin_frame(list, whole);
  for (int part = 0; part < kParts; ++part) std::swap(sizes_[part], last_sizes_[part]);
  const float world = ScreenFit(list.view, width, height).scale, ui = ScreenFit(View{}, width, height).scale;
  const std::pair<const std::vector<DrawItem>*, float> parts[kParts] = {{&list.world, world}, {&list.ui, ui}};
  for (int part = 0; part < kParts; ++part) {
    std::vector<Vec2>& sizes = sizes_[part];
    sizes.resize(parts[part].first->size());
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = (*parts[part].first)[i].size * parts[part].second;
  }
  output_w_ = static_cast<int>(width), output_h_ = static_cast<int>(height);
  unsettled_.clear();
}

TextureCache::Size SdlRenderer::size_now(Part part, size_t index) const {
  const std::vector<Vec2>& last = last_sizes_[part];
  return index < last.size() && last[index] == sizes_[part][index] ? TextureCache::Size::Settled
                                                                   : TextureCache::Size::Passing;
}

const CachedTexture& SdlRenderer::raster_of(const DrawItem& item, Vec2 size_px, TextureCache::Size size, bool* exact) {
  return textures_.get(item.picture.id, size_px.x, size_px.y, size, exact);
}

void SdlRenderer::note_unsettled(const Placement& p) {
  auto corners = quad_corners(p.center, p.size, -p.rotation * kDegToRad);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 c : corners) x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  constexpr int kMargin = 2;  // filtering reaches past the box
  const int left = static_cast<int>(std::floor(x0)) - kMargin, top = static_cast<int>(std::floor(y0)) - kMargin;
  add_area(
      unsettled_,
      {left, top, static_cast<int>(std::ceil(x1)) + kMargin - left, static_cast<int>(std::ceil(y1)) + kMargin - top},
      output_w_, output_h_);
  cap_areas(unsettled_);
}

SDL_Rect SdlRenderer::limited(const SDL_Rect& r) const { return area_ ? intersect(r, *area_) : r; }

void SdlRenderer::set_clip_to_area() { SDL_RenderSetClipRect(renderer_, area_ ? &*area_ : nullptr); }

void SdlRenderer::draw_all(const DrawList& list, float fw, float fh) {
  draw_band(list, fw, fh);

  // World and UI only inside the bleed: what a scene parks beyond it stays unseen.
  ScreenFit world_fit(list.view, fw, fh);
  ScreenFit::Pixels f = world_fit.bleed_pixels();
  if (list.whole_screen) f = {0, 0, static_cast<int>(fw), static_cast<int>(fh)};
  const SDL_Rect frame{f.x, f.y, f.w, f.h};
  // The UI lives in the unzoomed design frame.
  ScreenFit ui_fit(View{}, fw, fh);
  // Looking for hidden items pays only where items pile up several screens deep.
  bool hide = false;
  if (hide_covered_) {
    float boxes = 0;
    for (const auto* items : {&list.world, &list.ui})
      for (const DrawItem& item : *items) boxes += item.size.x * item.size.y;
    float screen = ScreenFit::kDesignWidth * ScreenFit::kDesignHeight;
    hide = boxes * world_fit.scale * world_fit.scale > kPileUp * screen * ui_fit.scale * ui_fit.scale;
  }
  // In a pile of many items strewn wide the search costs more than the few pixels it
  // saves: one that left out few waits a while before the next. Smaller piles are
  // searched every frame (what is left out is also not held by the driver).
  if (hide && searches_to_skip_ > 0) --searches_to_skip_, hide = false;
  last_hidden_ = 0;
  if (hide) {
    find_hidden(list, world_fit, ui_fit, frame);
    size_t items = list.world.size() + list.ui.size();
    if (items >= kBigPile && last_hidden_ * kWorthHiding < items) {
      searches_to_skip_ = std::max(backoff_, kSearchBackoff);
      backoff_ = std::min(searches_to_skip_ * 2, kLongestBackoff);
    } else {
      backoff_ = 0;
    }
  }
  for (size_t i = 0; i < list.world.size(); ++i)
    if (!hide || !hidden_world_[i]) item_size_ = size_now(kWorld, i), draw_item(list.world[i], world_fit, frame);
  for (size_t i = 0; i < list.ui.size(); ++i)
    if (!hide || !hidden_ui_[i]) item_size_ = size_now(kUi, i), draw_item(list.ui[i], ui_fit, frame);
  item_size_ = TextureCache::Size::Settled;
  set_clip_to_area();
}

void SdlRenderer::find_hidden(const DrawList& list, const ScreenFit& world_fit, const ScreenFit& ui_fit,
                              const SDL_Rect& frame) {
  // Front to back over a grid of cells: an item whose box lies on covered cells only is
  // not drawn; an opaque picture covers the cells inside its solid core.
  constexpr int kCell = 8;
  SDL_Rect area = limited(frame);
  int cols = std::max(area.w, 0) / kCell + 2, rows = std::max(area.h, 0) / kCell + 2;
  covered_.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
  hidden_world_.assign(list.world.size(), 0);
  hidden_ui_.assign(list.ui.size(), 0);
  auto cell = [&](int cx, int cy) -> unsigned char& { return covered_[static_cast<size_t>(cy * cols + cx)]; };
  auto visit = [&](const DrawItem& item, const ScreenFit& fit, TextureCache::Size size) -> bool {  // true: hidden
    if (item.color.a <= 0) return true;
    // As copy_texture places it: top-left, top-right, bottom-right, bottom-left of the raster.
    auto screen = quad_corners(fit.world_to_screen(item.center), item.size * fit.scale, -item.rotation * kDegToRad);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t k = 0; k < 4; ++k) {
      x0 = std::min(x0, screen[k].x), y0 = std::min(y0, screen[k].y);
      x1 = std::max(x1, screen[k].x), y1 = std::max(y1, screen[k].y);
    }
    if (item.kind == DrawItem::Kind::Text) {
      // Text reaches past its box: never hidden, and hides nothing.
      return false;
    }
    // Cells the box touches, two pixels wider for filtering; outside the area: unseen.
    int c0 = std::max(static_cast<int>(std::floor((x0 - 2 - static_cast<float>(area.x)) / kCell)), 0);
    int r0 = std::max(static_cast<int>(std::floor((y0 - 2 - static_cast<float>(area.y)) / kCell)), 0);
    int c1 = std::min(static_cast<int>(std::floor((x1 + 2 - static_cast<float>(area.x)) / kCell)), cols - 1);
    int r1 = std::min(static_cast<int>(std::floor((y1 + 2 - static_cast<float>(area.y)) / kCell)), rows - 1);
    if (c1 < c0 || r1 < r0) return true;
    bool all = true;
    for (int cy = r0; cy <= r1 && all; ++cy)
      for (int cx = c0; cx <= c1; ++cx)
        if (!cell(cx, cy)) {
          all = false;
          break;
        }
    if (all) return true;
    if (item.kind != DrawItem::Kind::Picture || item.clip || item.color.a < 1 || item.picture.empty()) return false;
    const CachedTexture& tex = raster_of(item, item.size * fit.scale, size, nullptr);
    if (tex.placeholder || tex.solid.empty() || tex.width <= 0 || tex.height <= 0) return false;
    // The solid core as a turned rectangle on the screen: a corner and its two sides.
    float sw = static_cast<float>(tex.width), sh = static_cast<float>(tex.height);
    float u0 = static_cast<float>(tex.solid.x0) / sw, u1 = static_cast<float>(tex.solid.x1) / sw;
    float v0 = static_cast<float>(tex.solid.y0) / sh, v1 = static_cast<float>(tex.solid.y1) / sh;
    if (item.flip_x) std::swap(u0, u1), u0 = 1 - u0, u1 = 1 - u1;
    Vec2 ex{screen[1].x - screen[0].x, screen[1].y - screen[0].y},
        ey{screen[3].x - screen[0].x, screen[3].y - screen[0].y};
    Vec2 origin{screen[0].x + ex.x * u0 + ey.x * v0, screen[0].y + ex.y * u0 + ey.y * v0};
    Vec2 ax{ex.x * (u1 - u0), ex.y * (u1 - u0)}, ay{ey.x * (v1 - v0), ey.y * (v1 - v0)};
    if (ax.x * ax.x + ax.y * ax.y <= 0 || ay.x * ay.x + ay.y * ay.y <= 0) return false;
    // The core is convex: a cell lies inside when both its top and bottom edges lie
    // within the core's span of x at those heights. Spans are narrowed a little so that
    // rounding can only leave a cell unmarked, never mark one that shows through.
    const Vec2 corner[4] = {origin,
                            {origin.x + ax.x, origin.y + ax.y},
                            {origin.x + ax.x + ay.x, origin.y + ax.y + ay.y},
                            {origin.x + ay.x, origin.y + ay.y}};
    auto span = [&](float y, float& lo, float& hi) {
      lo = 1e9f, hi = -1e9f;
      for (int k = 0; k < 4; ++k) {
        Vec2 a = corner[k], b = corner[(k + 1) % 4];
        if (a.y == b.y || y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
        float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        lo = std::min(lo, x), hi = std::max(hi, x);
      }
      constexpr float kEps = 0.01f;
      lo += kEps, hi -= kEps;
    };
    for (int cy = r0; cy <= r1; ++cy) {
      auto top = static_cast<float>(area.y + cy * kCell), bottom = top + kCell;
      float lo_t = 0, hi_t = 0, lo_b = 0, hi_b = 0;
      span(top, lo_t, hi_t);
      span(bottom, lo_b, hi_b);
      float lo = std::max(lo_t, lo_b) - static_cast<float>(area.x),
            hi = std::min(hi_t, hi_b) - static_cast<float>(area.x);
      if (hi - lo < kCell) continue;
      int first = std::max(static_cast<int>(std::ceil(lo / kCell)), c0);
      int last = std::min(static_cast<int>(std::floor(hi / kCell)) - 1, c1);
      for (int cx = first; cx <= last; ++cx) cell(cx, cy) = 1;
    }
    return false;
  };
  last_hidden_ = 0;
  for (size_t i = list.ui.size(); i-- > 0;) last_hidden_ += hidden_ui_[i] = visit(list.ui[i], ui_fit, size_now(kUi, i));
  for (size_t i = list.world.size(); i-- > 0;)
    last_hidden_ += hidden_world_[i] = visit(list.world[i], world_fit, size_now(kWorld, i));
}

void SdlRenderer::finish_frame(const DrawList& list) {
  last_items_ = list.world.size() + list.ui.size();
  ++frames_;
  textures_.end_frame();
  texts_.end_frame();
}

void SdlRenderer::fill_rect(const SDL_Rect& r, Color c) {
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  set_clip_to_area();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), 255);
  finish_own_drawing();
  SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::draw_band(const DrawList& list, float width, float height) {
  if (list.whole_screen) return;
  ScreenFit::Pixels b = ScreenFit(list.view, width, height).bleed_pixels();
  int W = static_cast<int>(width), H = static_cast<int>(height);
  auto or_letterbox = [](Color c) { return c.a > 0 ? c : kLetterbox; };
  fill_rect({0, 0, W, b.y}, or_letterbox(list.band_above));
  fill_rect({0, b.y + b.h, W, H - b.y - b.h}, or_letterbox(list.band_below));
  fill_rect({0, b.y, b.x, b.h}, kLetterbox);
  fill_rect({b.x + b.w, b.y, W - b.x - b.w, b.h}, kLetterbox);
  set_clip_to_area();
}

bool SdlRenderer::set_clip(const SDL_Rect& r) {
  clip_ = limited(r);
  if (clip_.w <= 0 || clip_.h <= 0) return false;
  SDL_RenderSetClipRect(renderer_, &clip_);
  return true;
}

void SdlRenderer::draw_item(const DrawItem& item, const ScreenFit& fit, const SDL_Rect& bounds) {
  if (item.color.a <= 0) return;
  if (!set_clip(item.clip ? intersect(screen_rect(*item.clip, fit), bounds) : bounds)) return;
  switch (item.kind) {
    case DrawItem::Kind::Picture: draw_picture(item, fit); break;
    case DrawItem::Kind::Fill: draw_fill(item, fit); break;
    case DrawItem::Kind::Text: draw_text(item, fit); break;
  }
}

void SdlRenderer::draw_picture(const DrawItem& item, const ScreenFit& fit) {
  if (item.picture.empty()) return;
  float w = item.size.x * fit.scale, h = item.size.y * fit.scale;
  if (w < 0.5f || h < 0.5f) return;
  bool exact = true;
  const CachedTexture& tex = raster_of(item, {w, h}, item_size_, &exact);
  if (!tex.texture && !tex.pixels) return;
  Placement p;
  p.center = fit.world_to_screen(item.center);
  p.size = {w, h};
  p.rotation = item.rotation;
  p.flip_x = item.flip_x;
  p.tint = to_sdl(item.color);
  if (tex.placeholder) p.tint.r = p.tint.g = p.tint.b = 255;
  p.clip = clip_;
  // Raster made for this size: a 1:1 copy on whole pixels, sharp and cheap.
  p.one_to_one = !tex.placeholder && std::abs(static_cast<float>(tex.width) - w) <= 1.0f &&
                 std::abs(static_cast<float>(tex.height) - h) <= 1.0f;
  p.whole = {static_cast<int>(std::lround(p.center.x - static_cast<float>(tex.width) / 2)),
             static_cast<int>(std::lround(p.center.y - static_cast<float>(tex.height) / 2)), tex.width, tex.height};
  if (tex.shown.set() && !tex.placeholder)
    p.part = {tex.shown.x0, tex.shown.y0, tex.shown.x1 - tex.shown.x0, tex.shown.y1 - tex.shown.y0};
  if (!exact) note_unsettled(p);
  draw_raster(tex, p);
}

std::array<SDL_Vertex, 4> SdlRenderer::quad_of(const Placement& p) {
  // The part that shows, as fractions of the raster: fewer pixels for the GPU to fill.
  float f0 = 0, g0 = 0, f1 = 1, g1 = 1;
  const int raster_w = p.whole.w, raster_h = p.whole.h;
  const bool cut =
      raster_w > 0 && raster_h > 0 && p.part.w > 0 && p.part.h > 0 && (p.part.w < raster_w || p.part.h < raster_h);
  const bool whole_pixels = p.one_to_one && p.rotation == 0 && !p.flip_x && p.tint.a == 255;
  if (cut) {
    // Copied 1:1 every pixel samples one raster pixel; filtered, a sample half a pixel
    // outside the part still reads into it.
    const float pad = whole_pixels ? 0.0f : 0.5f;
    const auto rw = static_cast<float>(raster_w), rh = static_cast<float>(raster_h);
    f0 = std::max(static_cast<float>(p.part.x) - pad, 0.0f) / rw;
    f1 = std::min(static_cast<float>(p.part.x + p.part.w) + pad, rw) / rw;
    g0 = std::max(static_cast<float>(p.part.y) - pad, 0.0f) / rh;
    g1 = std::min(static_cast<float>(p.part.y + p.part.h) + pad, rh) / rh;
  }
  std::array<Vec2, 4> corners;
  if (whole_pixels) {
    SDL_Rect r = p.whole;
    if (cut) r = {r.x + p.part.x, r.y + p.part.y, p.part.w, p.part.h};  // 1:1, so still whole pixels
    const auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const auto x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
    corners = {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
  } else {
    // Screen y points down, so a counter-clockwise turn is a negative angle there.
    corners = quad_corners(p.center, p.size, -p.rotation * kDegToRad);
    if (cut) {
      // Flipped, the raster's left edge lies at the quad's right.
      const float s0 = p.flip_x ? 1 - f1 : f0, s1 = p.flip_x ? 1 - f0 : f1;
      const Vec2 o = corners[0], ex{corners[1].x - o.x, corners[1].y - o.y}, ey{corners[3].x - o.x, corners[3].y - o.y};
      auto at = [&](float s, float t) { return Vec2{o.x + ex.x * s + ey.x * t, o.y + ex.y * s + ey.y * t}; };
      corners = {at(s0, g0), at(s1, g0), at(s1, g1), at(s0, g1)};
    }
  }
  const float u[4] = {f0, f1, f1, f0}, v[4] = {g0, g0, g1, g1};
  std::array<SDL_Vertex, 4> quad;
  for (size_t i = 0; i < 4; ++i)
    quad[i] = SDL_Vertex{{corners[i].x, corners[i].y}, p.tint, {p.flip_x ? f0 + f1 - u[i] : u[i], v[i]}};
  return quad;
}

void SdlRenderer::copy_texture(const CachedTexture& tex, const Placement& p) {
  SDL_Texture* texture = tex.texture.get();
  if (!texture) return;
  SDL_Renderer* r = sdl();
  SDL_Rect clip = limited(p.clip);
  if (clip.w <= 0 || clip.h <= 0) return;
  finish_own_drawing();
  SDL_RenderSetClipRect(r, &clip);
  bool upright = p.rotation == 0 && !p.flip_x;
  SDL_SetTextureBlendMode(texture, tex.opaque && p.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!upright || p.tint.a != 255) {
    // Turned or faded: two textured triangles, far faster on a software renderer than
    // its rotating copy or its faded blit.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const std::array<SDL_Vertex, 4> verts = quad_of(p);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, texture, verts.data(), 4, indices, 6);
    return;
  }
  SDL_SetTextureColorMod(texture, p.tint.r, p.tint.g, p.tint.b);
  SDL_SetTextureAlphaMod(texture, 255);
  if (p.one_to_one) {
    SDL_RenderCopy(r, texture, nullptr, &p.whole);
    return;
  }
  SDL_FRect box{p.center.x - p.size.x / 2, p.center.y - p.size.y / 2, p.size.x, p.size.y};
  SDL_RenderCopyF(r, texture, nullptr, &box);
}

namespace {

// The part of a convex polygon inside an upright rectangle (Sutherland-Hodgman).
std::vector<Vec2> clip_to(std::vector<Vec2> poly, const Rect& r) {
  auto pass = [&poly](auto inside, auto cross) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
      bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly = std::move(out);
  };
  auto at_x = [](float x) {
    return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto at_y = [](float y) {
    return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  pass([&](Vec2 p) { return p.x >= r.min.x; }, at_x(r.min.x));
  pass([&](Vec2 p) { return p.x <= r.max.x; }, at_x(r.max.x));
  pass([&](Vec2 p) { return p.y >= r.min.y; }, at_y(r.min.y));
  pass([&](Vec2 p) { return p.y <= r.max.y; }, at_y(r.max.y));
  return poly;
}

}  // namespace

void SdlRenderer::draw_fill(const DrawItem& item, const ScreenFit& fit) {
  auto corners = quad_corners(item.center, item.size, item.rotation * kDegToRad);
  std::vector<Vec2> poly(corners.begin(), corners.end());
  SDL_Color col = to_sdl(item.color);

  // With a picture, the fill is drawn through that picture's white silhouette, so a
  // glint over a round badge stays inside the badge. Texture coordinates must stay in
  // [0, 1]: the fill is cut to the picture's rectangle first.
  SDL_Texture* shape = nullptr;
  const Rect& pr = item.picture_rect;
  Vec2 pr_size = pr.size();
  if (!item.picture.empty() && pr_size.x > 0 && pr_size.y > 0) {
    const CachedTexture& tex = textures_.silhouette(item.picture.id, pr_size.x * fit.scale, pr_size.y * fit.scale);
    if (!tex.placeholder && tex.texture) {
      shape = tex.texture.get();
      poly = clip_to(std::move(poly), pr);
    }
  }
  if (poly.size() < 3) return;
  std::vector<SDL_Vertex> v;
  for (Vec2 world : poly) {
    Vec2 s = fit.world_to_screen(world);
    SDL_FPoint uv{0, 0};
    if (shape) {
      uv = {std::clamp((world.x - pr.min.x) / pr_size.x, 0.0f, 1.0f),
            std::clamp((pr.max.y - world.y) / pr_size.y, 0.0f, 1.0f)};
    }
    v.push_back(SDL_Vertex{{s.x, s.y}, col, uv});
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  finish_own_drawing();
  SDL_RenderGeometry(renderer_, shape, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

const TextTexture& SdlRenderer::text_texture(const DrawItem& item, const ScreenFit& fit) {
  int line_px = static_cast<int>(std::lround(item.font_size * fit.scale));
  int wrap_px = static_cast<int>(std::lround(item.size.x * fit.scale));
  return texts_.get(item.text, line_px, wrap_px, item.align);
}

SDL_Rect SdlRenderer::text_rect(const DrawItem& item, const ScreenFit& fit, const TextTexture& tex) {
  Vec2 c = fit.world_to_screen(item.center);
  float half_box = item.size.x * fit.scale / 2, tw = static_cast<float>(tex.width);
  float left = c.x - tw / 2;
  if (item.align == TextAlign::Left) left = c.x - half_box;
  if (item.align == TextAlign::Right) left = c.x + half_box - tw;
  // Whole pixels: glyphs are rasterised 1:1 and stay sharp.
  return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(c.y - static_cast<float>(tex.height) / 2)),
          tex.width, tex.height};
}

std::optional<SDL_Rect> SdlRenderer::text_bounds(const DrawItem& item, const ScreenFit& fit) {
  const TextTexture& tex = text_texture(item, fit);
  if (!tex.texture) return SDL_Rect{0, 0, 0, 0};
  SDL_Rect dst = text_rect(item, fit, tex);
  if (item.rotation == 0) return dst;
  // Turned about the box's centre: within the circle through the farthest corner.
  Vec2 c = fit.world_to_screen(item.center);
  float r = 0;
  for (float x : {static_cast<float>(dst.x), static_cast<float>(dst.x + dst.w)})
    for (float y : {static_cast<float>(dst.y), static_cast<float>(dst.y + dst.h)})
      r = std::max(r, std::hypot(x - c.x, y - c.y));
  int ri = static_cast<int>(std::ceil(r)) + 1;
  return SDL_Rect{static_cast<int>(std::lround(c.x)) - ri, static_cast<int>(std::lround(c.y)) - ri, 2 * ri, 2 * ri};
}

void SdlRenderer::draw_text(const DrawItem& item, const ScreenFit& fit) {
  const TextTexture& tex = text_texture(item, fit);
  if (!tex.texture) return;
  Vec2 c = fit.world_to_screen(item.center);
  SDL_Rect dst = text_rect(item, fit, tex);
  SDL_SetTextureColorMod(tex.texture.get(), channel(item.color.r), channel(item.color.g), channel(item.color.b));
  SDL_SetTextureAlphaMod(tex.texture.get(), channel(item.color.a));
  finish_own_drawing();
  if (item.rotation == 0) {
    SDL_RenderCopy(renderer_, tex.texture.get(), nullptr, &dst);
  } else {
    // About the box's centre, as the box turns with its object.
    SDL_Point pivot{static_cast<int>(std::lround(c.x)) - dst.x, static_cast<int>(std::lround(c.y)) - dst.y};
    SDL_RenderCopyEx(renderer_, tex.texture.get(), nullptr, &dst, -static_cast<double>(item.rotation), &pivot,
                     SDL_FLIP_NONE);
  }
}

}  // namespace platform
