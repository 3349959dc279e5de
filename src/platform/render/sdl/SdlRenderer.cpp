// Drawing a draw list with SDL_Renderer.
#include "platform/render/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/sdl/SoftwareBlit.hpp"

namespace platform {

namespace {

Uint8 channel(float c) { return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Rect screen_rect(const Rect& world, const ScreenFit& fit) {
  Vec2 a = fit.world_to_screen({world.min.x, world.max.y});  // top-left on screen
  Vec2 b = fit.world_to_screen({world.max.x, world.min.y});
  int x0 = static_cast<int>(std::floor(a.x + 0.5f)), y0 = static_cast<int>(std::floor(a.y + 0.5f));
  int x1 = static_cast<int>(std::floor(b.x + 0.5f)), y1 = static_cast<int>(std::floor(b.y + 0.5f));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log, PictureFolders folders)
    : renderer_(renderer), textures_(renderer, log, std::move(folders)), texts_(renderer, log) {}

void SdlRenderer::set_software_target(SDL_Surface* surface) {
  software_ = surface;
  textures_.set_keep_pixels(surface != nullptr);
}

void SdlRenderer::draw(const DrawList& list) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  full_ = {0, 0, w, h};
  auto fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(list.clear.r), channel(list.clear.g), channel(list.clear.b), 255);
  SDL_RenderClear(renderer_);
  if (!list.backdrop.empty()) draw_backdrop(list, fw, fh);

  ScreenFit world_fit(list.view, fw, fh);
  for (const DrawItem& item : list.world) draw_item(item, world_fit);
  // The UI lives in the unzoomed design frame.
  ScreenFit ui_fit(View{}, fw, fh);
  for (const DrawItem& item : list.ui) draw_item(item, ui_fit);
  SDL_RenderSetClipRect(renderer_, nullptr);

  last_items_ = list.world.size() + list.ui.size();
  ++frames_;
  textures_.end_frame();
  texts_.end_frame();
}

void SdlRenderer::draw_backdrop(const DrawList& list, float width, float height) {
  // Tiles one frame high, aligned with the design frame, only outside it: the scene's
  // own art covers the frame.
  ScreenFit fit(View{}, width, height);
  float frame_w = 12 * fit.scale, frame_h = 8 * fit.scale;
  float left = (width - frame_w) / 2, top = (height - frame_h) / 2;
  const CachedTexture& tex = textures_.get(list.backdrop.id, 0, frame_h);
  if ((!tex.texture && !tex.pixels) || tex.height <= 0) return;
  float tile_h = frame_h;
  float tile_w = tex.placeholder ? tile_h / 2 : tile_h * static_cast<float>(tex.width) / static_cast<float>(tex.height);
  if (tile_w < 1) return;

  auto px = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
  int fl = px(left), ft = px(top), fr = px(left + frame_w), fb = px(top + frame_h);
  int W = px(width), H = px(height);
  const SDL_Rect outside[] = {{0, 0, fl, H}, {fr, 0, W - fr, H}, {fl, 0, fr - fl, ft}, {fl, fb, fr - fl, H - fb}};
  if (tex.texture) {
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    SDL_SetTextureBlendMode(tex.texture, tex.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  SDL_RenderFlush(renderer_);
  const SDL_Color white{255, 255, 255, 255};
  for (const SDL_Rect& r : outside) {
    if (r.w <= 0 || r.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &r);
    int i0 = static_cast<int>(std::floor((static_cast<float>(r.x) - left) / tile_w));
    int i1 = static_cast<int>(std::ceil((static_cast<float>(r.x + r.w) - left) / tile_w));
    int j0 = static_cast<int>(std::floor((static_cast<float>(r.y) - top) / tile_h));
    int j1 = static_cast<int>(std::ceil((static_cast<float>(r.y + r.h) - top) / tile_h));
    for (int j = j0; j < j1; ++j)
      for (int i = i0; i < i1; ++i) {
        SDL_FRect dst{left + static_cast<float>(i) * tile_w, top + static_cast<float>(j) * tile_h, tile_w, tile_h};
        if (tex.texture) {
          SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
        } else if (std::abs(static_cast<float>(tex.width) - tile_w) <= 1 && std::abs(static_cast<float>(tex.height) - tile_h) <= 1) {
          blit_tinted(software_, tex.pixels, static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), r,
                      white, !tex.opaque);
        } else {
          blit_transformed(software_, tex.pixels, dst.x + tile_w / 2, dst.y + tile_h / 2, tile_w, tile_h, 0, false, r,
                           white);
        }
      }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::apply_clip(const DrawItem& item, const ScreenFit& fit) {
  if (!item.clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = full_;
    return true;
  }
  SDL_Rect r = screen_rect(*item.clip, fit);
  if (r.w <= 0 || r.h <= 0) return false;
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = {r.x, r.y, r.w, r.h};
  return true;
}

void SdlRenderer::draw_item(const DrawItem& item, const ScreenFit& fit) {
  if (item.color.a <= 0) return;
  if (!apply_clip(item, fit)) return;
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
  const CachedTexture& tex = textures_.get(item.picture.id, w, h);
  if (!tex.texture && !tex.pixels) return;
  Vec2 c = fit.world_to_screen(item.center);
  SDL_Color tint{channel(item.color.r), channel(item.color.g), channel(item.color.b), channel(item.color.a)};
  if (tex.placeholder) tint.r = tint.g = tint.b = 255;
  bool upright = item.rotation == 0 && !item.flip_x;
  bool one_to_one = !tex.placeholder && std::abs(static_cast<float>(tex.width) - w) <= 1.0f &&
                    std::abs(static_cast<float>(tex.height) - h) <= 1.0f;
  // Raster made for this size: a 1:1 copy on whole pixels, sharp and cheap.
  SDL_Rect dst{static_cast<int>(std::lround(c.x - static_cast<float>(tex.width) / 2)),
               static_cast<int>(std::lround(c.y - static_cast<float>(tex.height) / 2)), tex.width, tex.height};
  if (software_ && tex.pixels) {
    SDL_RenderFlush(renderer_);  // what SDL queued lands first
    SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
    if (one_to_one && upright) {
      blit_tinted(software_, tex.pixels, dst.x, dst.y, clip, tint, !(tex.opaque && tint.a == 255));
    } else {
      blit_transformed(software_, tex.pixels, c.x, c.y, w, h, -item.rotation, item.flip_x, clip, tint);
    }
    return;
  }
  if (!tex.texture) return;
  SDL_SetTextureBlendMode(tex.texture, tex.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!upright || tint.a != 255) {
    // Turned or faded: two textured triangles. The software renderer draws these far
    // faster than its rotating copy or its faded blit.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    draw_quad(tex.texture, c, {w, h}, item.rotation, item.flip_x, tint);
    return;
  }
  SDL_SetTextureColorMod(tex.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  if (one_to_one) {
    SDL_RenderCopy(renderer_, tex.texture, nullptr, &dst);
    return;
  }
  SDL_FRect box{c.x - w / 2, c.y - h / 2, w, h};
  SDL_RenderCopyF(renderer_, tex.texture, nullptr, &box);
}

void SdlRenderer::draw_quad(SDL_Texture* texture, Vec2 center_px, Vec2 size_px, float rotation, bool flip_x,
                            SDL_Color tint) {
  // Screen y points down, so a counter-clockwise world turn is a negative screen angle.
  float r = -rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  float hx = size_px.x / 2, hy = size_px.y / 2;
  const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
  SDL_Vertex verts[4];
  for (int i = 0; i < 4; ++i) {
    float x = corners[i][0] * cs - corners[i][1] * sn, y = corners[i][0] * sn + corners[i][1] * cs;
    verts[i] = SDL_Vertex{{center_px.x + x, center_px.y + y}, tint, {flip_x ? 1 - u[i] : u[i], v[i]}};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, verts, 4, indices, 6);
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
  auto at_x = [](float x) { return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; }; };
  auto at_y = [](float y) { return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; }; };
  pass([&](Vec2 p) { return p.x >= r.min.x; }, at_x(r.min.x));
  pass([&](Vec2 p) { return p.x <= r.max.x; }, at_x(r.max.x));
  pass([&](Vec2 p) { return p.y >= r.min.y; }, at_y(r.min.y));
  pass([&](Vec2 p) { return p.y <= r.max.y; }, at_y(r.max.y));
  return poly;
}

}  // namespace

void SdlRenderer::draw_fill(const DrawItem& item, const ScreenFit& fit) {
  float r = item.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  float hx = item.size.x / 2, hy = item.size.y / 2;
  const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  std::vector<Vec2> poly;
  for (const auto& c : corners)
    poly.push_back({item.center.x + c[0] * cs - c[1] * sn, item.center.y + c[0] * sn + c[1] * cs});
  SDL_Color col{channel(item.color.r), channel(item.color.g), channel(item.color.b), channel(item.color.a)};

  // With a picture, the fill is drawn through that picture's white silhouette, so a
  // glint over a round badge stays inside the badge. Texture coordinates must stay in
  // [0, 1]: the fill is cut to the picture's rectangle first.
  SDL_Texture* shape = nullptr;
  const Rect& pr = item.picture_rect;
  Vec2 pr_size = pr.size();
  if (!item.picture.empty() && pr_size.x > 0 && pr_size.y > 0) {
    const CachedTexture& tex = textures_.silhouette(item.picture.id, pr_size.x * fit.scale, pr_size.y * fit.scale);
    if (!tex.placeholder && tex.texture) {
      shape = tex.texture;
      poly = clip_to(std::move(poly), pr);
    }
  }
  if (poly.size() < 3) return;
  std::vector<SDL_Vertex> v;
  for (Vec2 world : poly) {
    Vec2 s = fit.world_to_screen(world);
    SDL_FPoint uv{0, 0};
    if (shape) {
      uv = {std::clamp((world.x - pr.min.x) / pr_size.x, 0.0f, 1.0f), std::clamp((pr.max.y - world.y) / pr_size.y, 0.0f, 1.0f)};
    }
    v.push_back(SDL_Vertex{{s.x, s.y}, col, uv});
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, shape, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::draw_text(const DrawItem& item, const ScreenFit& fit) {
  int line_px = static_cast<int>(std::lround(item.font_size * fit.scale));
  int wrap_px = static_cast<int>(std::lround(item.size.x * fit.scale));
  const TextTexture& tex = texts_.get(item.text, line_px, wrap_px, item.align);
  if (!tex.texture) return;
  Vec2 c = fit.world_to_screen(item.center);
  float half_box = item.size.x * fit.scale / 2, tw = static_cast<float>(tex.width);
  float left = c.x - tw / 2;
  if (item.align == TextAlign::Left) left = c.x - half_box;
  if (item.align == TextAlign::Right) left = c.x + half_box - tw;
  // Whole pixels: glyphs are rasterised 1:1 and stay sharp.
  SDL_Rect dst{static_cast<int>(std::lround(left)),
               static_cast<int>(std::lround(c.y - static_cast<float>(tex.height) / 2)), tex.width, tex.height};
  SDL_SetTextureColorMod(tex.texture, channel(item.color.r), channel(item.color.g), channel(item.color.b));
  SDL_SetTextureAlphaMod(tex.texture, channel(item.color.a));
  if (item.rotation == 0) {
    SDL_RenderCopy(renderer_, tex.texture, nullptr, &dst);
  } else {
    // About the box's centre, as the box turns with its object.
    SDL_Point pivot{static_cast<int>(std::lround(c.x)) - dst.x, static_cast<int>(std::lround(c.y)) - dst.y};
    SDL_RenderCopyEx(renderer_, tex.texture, nullptr, &dst, -static_cast<double>(item.rotation), &pivot,
                     SDL_FLIP_NONE);
  }
}

}  // namespace platform
