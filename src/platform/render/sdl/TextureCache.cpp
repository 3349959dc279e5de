// Rasterising, caching and the placeholder for pictures.
#include "platform/render/sdl/TextureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/HeapPolicy.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/FileRead.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/render/sdl/Resample.hpp"

namespace platform {

namespace {

// Our art is a few kilobytes a picture; far more is not a picture of ours.
constexpr std::size_t kMaxPictureBytes = 8 * 1024 * 1024;
constexpr int kMaxSide = 4096;
constexpr size_t kKeepEntries = 384;        // beyond this, unused textures are dropped
constexpr uint64_t kUnusedFrames = 120;     // "unused" means not drawn for this many frames (silhouettes go then)
constexpr size_t kReleaseBytes = 1u << 20;  // rasters dropped at once from which the heap's free pages are handed back

// Every colour white, the alpha kept: the picture's shape.
void whiten(SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4 || !s->format->Amask || SDL_LockSurface(s) != 0) return;
  const Uint32 a = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = (row[x] & a) | ~a;
  }
  SDL_UnlockSurface(s);
}

bool opaque(SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4) return false;
  if (!s->format->Amask) return true;
  if (SDL_LockSurface(s) != 0) return false;
  bool all = true;
  for (int y = 0; y < s->h && all; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        all = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return all;
}

// Every pixel the same colour and alpha.
bool flat(SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4 || s->w < 1 || s->h < 1 || SDL_LockSurface(s) != 0) return false;
  const Uint32 first = *static_cast<const Uint32*>(s->pixels);
  bool same = true;
  for (int y = 0; y < s->h && same; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != first) {
        same = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return same;
}

// The biggest rectangle about the centre whose every pixel and its neighbours are
// fully opaque (so bilinear filtering keeps it opaque). Per row, the opaque run through
// the centre column; then the best band of rows around the centre.
CachedTexture::Solid solid_core(SDL_Surface* s) {
  CachedTexture::Solid out;
  if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 4 || s->h < 4 || SDL_LockSurface(s) != 0) return out;
  const Uint32 a = s->format->Amask;
  const int cx = s->w / 2, cy = s->h / 2;
  std::vector<int> left(static_cast<size_t>(s->h)), right(static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    int l = cx, r = cx;
    if ((row[cx] & a) != a) {
      r = cx - 1;  // empty run
    } else {
      while (l > 0 && (row[l - 1] & a) == a) --l;
      while (r + 1 < s->w && (row[r + 1] & a) == a) ++r;
    }
    left[static_cast<size_t>(y)] = l + 1, right[static_cast<size_t>(y)] = r - 1;  // one pixel in: filtering
  }
  SDL_UnlockSurface(s);
  int l = 0, r = s->w;
  long best = 0;
  for (int k = 1; cy - k >= 1 && cy + k < s->h - 1; ++k) {
    for (int y : {cy - k, cy + k - 1}) {
      l = std::max(l, left[static_cast<size_t>(y)]);
      r = std::min(r, right[static_cast<size_t>(y)]);
    }
    if (r <= l) break;
    long area = static_cast<long>(r - l) * 2 * k;
    if (area > best) best = area, out = {l, cy - k + 1, r, cy + k - 1};
  }
  return out;
}

// The box of pixels that are not fully transparent.
CachedTexture::Shown shown_box(SDL_Surface* s) {
  CachedTexture::Shown out;
  if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return out;
  const Uint32 a = s->format->Amask;
  int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    int l = 0, r = s->w;
    while (l < r && a && (row[l] & a) == 0) ++l;
    if (l == r) continue;
    while (a && (row[r - 1] & a) == 0) --r;
    x0 = std::min(x0, l), x1 = std::max(x1, r), y0 = std::min(y0, y), y1 = y + 1;
  }
  SDL_UnlockSurface(s);
  if (x1 <= x0) return {0, 0, 0, 0};  // nothing shows
  return {x0, y0, x1, y1};
}

// An <svg> root with a size: what the loader needs to make a picture at all.
bool sized_svg(const std::vector<char>& bytes) {
  std::string_view text(bytes.data(), bytes.size());
  size_t root = text.find("<svg");
  if (root == std::string_view::npos) return false;
  size_t end = text.find('>', root);
  if (end == std::string_view::npos) return false;
  std::string_view tag = text.substr(root, end - root);
  return tag.find("viewBox") != std::string_view::npos ||
         (tag.find("width") != std::string_view::npos && tag.find("height") != std::string_view::npos);
}

}  // namespace

PictureFolders PictureFolders::defaults() {
  return {std::filesystem::path(METRO_ASSET_DIR) / "art", std::filesystem::path(METRO_NPM_DIR) / "@twemoji" / "svg"};
}

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log, PictureFolders folders)
    : renderer_(renderer), log_(log), folders_(std::move(folders)) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  recent_.entry = nullptr;
  textures_.clear();
  silhouettes_.clear();
  bytes_ = 0;
  wanted_.clear();
  files_.clear();
  failed_.clear();
  flat_.clear();
  decoded_sizes_.clear();
}

std::filesystem::path TextureCache::file_of(const std::string& id) const {
  auto rest = [&](size_t prefix) { return id.substr(prefix); };
  if (id.rfind("art/", 0) == 0) return folders_.art / (rest(4) + ".svg");
  if (id.rfind("emoji/", 0) == 0) return folders_.emoji / (rest(6) + ".svg");
  if (id.rfind("atlas/", 0) == 0) {
    std::string r = rest(6);
    size_t hash = r.find('#');
    if (hash == std::string::npos) return {};
    return folders_.art / r.substr(0, hash) / (r.substr(hash + 1) + ".svg");
  }
  return {};
}

const CachedTexture& TextureCache::use(Entry& e) {
  e.last_used = frame_;
  return e.tex;
}

TextureCache::Entry* TextureCache::nearest(const std::string& id, int width, int height) {
  // The smallest raster at least as big (downscaling keeps edges clean), else the biggest.
  Entry *above = nullptr, *below = nullptr;
  int want = std::max(width, height);
  for (auto it = textures_.lower_bound(Key{id, 0, 0}); it != textures_.end() && std::get<0>(it->first) == id; ++it) {
    int side = std::max(std::get<1>(it->first), std::get<2>(it->first));
    auto side_of = [](const Entry* e) { return std::max(e->tex.width, e->tex.height); };
    if (side >= want) {
      if (!above || side_of(&it->second) < side_of(above)) above = &it->second;
    } else if (!below || side_of(&it->second) > side_of(below)) {
      below = &it->second;
    }
  }
  return above ? above : below;
}

const CachedTexture& TextureCache::silhouette(const std::string& id, float width_px, float height_px) {
  if (failed_.count(id)) return placeholder();
  auto whole = [](float px) { return std::min(std::max(static_cast<int>(std::lround(px)), 1), kMaxSide); };
  Key key{id, whole(width_px), whole(height_px)};
  if (auto it = silhouettes_.find(key); it != silhouettes_.end()) return use(it->second);
  if (share_sizes_) {
    // A glint over a pulsing picture asks a new size every frame: one silhouette a
    // little bigger serves them all.
    int want = std::max(std::get<1>(key), std::get<2>(key));
    for (auto it = silhouettes_.lower_bound(Key{id, 0, 0}); it != silhouettes_.end() && std::get<0>(it->first) == id;
         ++it) {
      int have = std::max(it->second.tex.width, it->second.tex.height);
      if (have >= want && have <= want * 2) return use(it->second);
    }
    key = Key{id, std::min(std::get<1>(key) * 5 / 4, kMaxSide), std::min(std::get<2>(key) * 5 / 4, kMaxSide)};
    if (auto it = silhouettes_.find(key); it != silhouettes_.end()) return use(it->second);
  }
  CachedTexture tex = load(id, std::get<1>(key), std::get<2>(key), true);
  if (tex.placeholder) return placeholder();
  // Outside the raster budget: a glint's sizes come and go, so unused ones go soon.
  return use(silhouettes_.emplace(key, Entry{std::move(tex), frame_}).first->second);
}

const CachedTexture& TextureCache::get(const std::string& id, float width_px, float height_px, Size size, bool* exact) {
  if (exact) *exact = true;
  auto whole = [](float px) { return px > 0 ? std::min(std::max(static_cast<int>(std::lround(px)), 1), kMaxSide) : 0; };
  const int w = whole(width_px), h = whole(height_px);
  if (Entry* e = recent_.entry; e && recent_.id == id) {
    if (recent_.decoded ? level_size(recent_.own_w, recent_.own_h, w, h) == std::pair{recent_.w, recent_.h}
                        : recent_.w == w && recent_.h == h)
      return use(*e);
  }
  if (failed_.count(id)) return placeholder();
  Key key{id, w, h};
  const bool decoded = RuntimePictures::is_runtime_id(id);
  if (decoded) {
    // A decoded picture is drawn from its own pixels, or halved until no more than
    // twice the size asked: the GPU (or the software blit) filters the rest, the same
    // way at every size, so sprites of it at many sizes share a raster.
    if (!level_of(key)) return placeholder();
    size = Size::Settled;
  }
  if (auto it = textures_.find(key); it != textures_.end()) {
    recent_ = {id, std::get<1>(key), std::get<2>(key), 0, 0, decoded, &it->second};
    if (decoded) std::tie(recent_.own_w, recent_.own_h) = decoded_sizes_.at(id);
    return use(it->second);
  }

  if (share_sizes_ && !exact_always_ && flat_.count(id)) {
    // One flat colour: any raster of it serves every size, and looks the same at each.
    auto it = textures_.lower_bound(Key{id, 0, 0});
    if (it != textures_.end() && std::get<0>(it->first) == id) return use(it->second);
    return shared(Key{id, kFlatSide, kFlatSide});
  }
  if (exact_always_ || size == Size::Settled) {
    wanted_.erase(key);
    return share_sizes_ ? shared(key) : own(key);
  }
  const int want = std::max(std::get<1>(key), std::get<2>(key));
  // A size that keeps changing (a pulse, a scale tween) is drawn from the nearest
  // raster while it is within range; only one enlarged a little, so that a sprite
  // growing from nothing is never its first tiny raster blown up.
  Entry* e = nearest(id, std::get<1>(key), std::get<2>(key));
  if (e) {
    int have = std::max(e->tex.width, e->tex.height);
    bool in_range = have * kUpscaleDen >= want * kUpscaleNum && have <= want * kShareRange;
    if (in_range && share_sizes_) {
      if (exact) *exact = false;
      return use(*e);
    }
    if (in_range) {
      auto w = wanted_.find(key);
      if (w == wanted_.end()) w = wanted_.emplace(key, Wish{frame_, frame_}).first;
      w->second.last = frame_;
      // Rasters cost memory (on the GPU too): a passing size draws from the nearest.
      if (frame_ - w->second.first + 1 < kSettleFrames) {
        if (exact) *exact = false;
        return use(*e);
      }
    }
  }
  wanted_.erase(key);
  if (!share_sizes_) return own(key);
  if (!e) return shared(key);  // the first size asked may well be the one it keeps
  // Shared sizes: a raster a little bigger than asked, so a growing sprite makes few.
  if (exact) *exact = false;
  return shared(Key{id, std::get<1>(key) ? std::min(std::get<1>(key) * kGrowNum / kGrowDen, kMaxSide) : 0,
                    std::get<2>(key) ? std::min(std::get<2>(key) * kGrowNum / kGrowDen, kMaxSide) : 0});
}

bool TextureCache::level_of(Key& key) {
  const std::string& id = std::get<0>(key);
  auto it = decoded_sizes_.find(id);
  if (it == decoded_sizes_.end()) {
    OwnedSurface whole = decode_runtime(id, 0, 0);
    if (!whole) {
      failed_[id] = true;
      return false;
    }
    it = decoded_sizes_.emplace(id, std::pair{whole->w, whole->h}).first;
  }
  auto [w, h] = level_size(it->second.first, it->second.second, std::get<1>(key), std::get<2>(key));
  key = Key{id, w, h};
  return true;
}

std::pair<int, int> TextureCache::level_size(int w, int h, int box_w, int box_h) {
  // Fit the box, aspect kept: the scale the box asks for.
  float sx = box_w > 0 ? static_cast<float>(box_w) / static_cast<float>(w) : 0;
  float sy = box_h > 0 ? static_cast<float>(box_h) / static_cast<float>(h) : 0;
  float scale = sx > 0 && sy > 0 ? std::min(sx, sy) : std::max(sx, sy);
  while (scale > 0 && scale * 2 < 1 && w > 1 && h > 1) w = (w + 1) / 2, h = (h + 1) / 2, scale *= 2;
  return {w, h};
}

const CachedTexture& TextureCache::own(const Key& key) {
  make_room(key);
  CachedTexture tex = load(std::get<0>(key), std::get<1>(key), std::get<2>(key));
  if (tex.placeholder) return placeholder();
  ++rasterised_;
  bytes_ += bytes_of(tex);
  return use(textures_.emplace(key, Entry{std::move(tex), frame_}).first->second);
}

const CachedTexture& TextureCache::shared(const Key& key) {
  const std::string& id = std::get<0>(key);
  make_room(key);
  CachedTexture tex = load(id, std::get<1>(key), std::get<2>(key));
  if (tex.placeholder) return placeholder();
  ++rasterised_;
  // The new raster covers every smaller one it is within range of: those go.
  int side = std::max(tex.width, tex.height);
  for (auto it = textures_.lower_bound(Key{id, 0, 0}); it != textures_.end() && std::get<0>(it->first) == id;) {
    int other = std::max(it->second.tex.width, it->second.tex.height);
    // Those drawn this frame or the last stay: a sprite at rest keeps its own.
    if (other < side && other * kShareRange >= side && it->second.last_used + 1 < frame_) {
      bytes_ -= bytes_of(it->second.tex);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  bytes_ += bytes_of(tex);
  auto [it, fresh] = textures_.try_emplace(key);
  if (!fresh) bytes_ -= bytes_of(it->second.tex);
  it->second = Entry{std::move(tex), frame_};
  return use(it->second);
}

void TextureCache::make_room(const Key& key) {
  recent_.entry = nullptr;  // rasters may go and come
  // At most the whole box; a side left free is taken as long as the other.
  const size_t w = static_cast<size_t>(std::get<1>(key) > 0 ? std::get<1>(key) : std::get<2>(key));
  const size_t h = static_cast<size_t>(std::get<2>(key) > 0 ? std::get<2>(key) : std::get<1>(key));
  // A window's raster is held twice while it is uploaded (the rasteriser's surface and
  // the texture): room for both, so the widest picture does not lift the peak past the budget.
  const size_t needed = w * h * 4 * (keep_pixels_ ? 1 : 2);
  if (bytes_ + needed <= kKeepBytes) return;
  // A new scene's first frame would otherwise hold its rasters and all of the last
  // scene's at once: what this frame has not drawn goes first, least recently drawn first.
  std::vector<std::map<Key, Entry>::iterator> old;
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    const std::string& id = std::get<0>(it->first);
    if (it->second.last_used < frame_ && id != std::get<0>(key) && !on_screen(id, it->second)) old.push_back(it);
  }
  std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.last_used < b->second.last_used; });
  const size_t held = bytes_;
  for (auto it : old) {
    if (bytes_ + needed <= kKeepBytes) break;
    bytes_ -= bytes_of(it->second.tex);
    textures_.erase(it);
  }
  // Small rasters live among other blocks of the heap: what they leave stays resident
  // until it is handed back.
  if (held - bytes_ >= kReleaseBytes) release_free_heap();
}

const std::vector<char>* TextureCache::file_bytes(const std::string& id) {
  auto it = files_.find(id);
  if (it != files_.end()) return &it->second;
  std::filesystem::path file = file_of(id);
  if (file.empty()) {
    log_.error("cannot draw picture '" + id + "': not an art/, emoji/ or atlas/ id");
    return nullptr;
  }
  // Through the file seam: a regular file under a size cap, never a pipe that blocks.
  io::ReadResult r = io::read_file(file, kMaxPictureBytes);
  if (!r.ok()) {
    log_.error("cannot load picture '" + id + "' from " + file.string() + ": " + r.reason);
    return nullptr;
  }
  std::vector<char> bytes(r.data.begin(), r.data.end());
  return &files_.emplace(id, std::move(bytes)).first->second;
}

CachedTexture TextureCache::load(const std::string& id, int width, int height, bool white) {
  recent_.entry = nullptr;  // a failure marks the id failed
  CachedTexture out;
  out.placeholder = true;
  OwnedSurface surface;
  if (RuntimePictures::is_runtime_id(id)) {
    surface = decode_runtime(id, width, height);
    if (!surface) {
      failed_[id] = true;
      return out;
    }
  } else {
    surface = rasterise_file(id, width, height);
    if (!surface) return out;
  }
  return finish_raster(id, std::move(surface), white);
}

OwnedSurface TextureCache::decode_runtime(const std::string& id, int width, int height) {
  const std::string* bytes = runtime_ ? runtime_->bytes(id) : nullptr;
  if (!bytes) {
    log_.error("cannot draw picture '" + id + "': it was not made or has been freed");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  OwnedSurface decoded(rw ? IMG_Load_RW(rw, 1) : nullptr);
  if (!decoded) {
    log_.error("cannot decode picture '" + id + "': " + SDL_GetError());
    return nullptr;
  }
  // Fit the box, aspect kept, as SVGs are rasterised.
  float sx = width > 0 ? static_cast<float>(width) / static_cast<float>(decoded->w) : 0;
  float sy = height > 0 ? static_cast<float>(height) / static_cast<float>(decoded->h) : 0;
  float s = sx > 0 && sy > 0 ? std::min(sx, sy) : std::max(sx, sy);
  if (s <= 0) s = 1;
  int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(decoded->w) * s)));
  int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(decoded->h) * s)));
  OwnedSurface argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb || (w == argb->w && h == argb->h)) return argb;
  return OwnedSurface(resample_argb(argb.get(), w, h));
}

void TextureCache::drop_freed_runtime() {
  if (!runtime_) return;
  for (auto* map : {&textures_, &silhouettes_}) {
    for (auto it = map->begin(); it != map->end();) {
      const std::string& id = std::get<0>(it->first);
      if (RuntimePictures::is_runtime_id(id) && !runtime_->bytes(id)) {
        if (map == &textures_) bytes_ -= bytes_of(it->second.tex);
        it = map->erase(it);
      } else {
        ++it;
      }
    }
  }
  std::erase_if(failed_,
                [&](const auto& f) { return RuntimePictures::is_runtime_id(f.first) && !runtime_->bytes(f.first); });
  std::erase_if(flat_, [&](const std::string& f) { return RuntimePictures::is_runtime_id(f) && !runtime_->bytes(f); });
  std::erase_if(decoded_sizes_, [&](const auto& d) { return !runtime_->bytes(d.first); });
}

OwnedSurface TextureCache::rasterise_file(const std::string& id, int width, int height) {
  const std::vector<char>* bytes = file_bytes(id);
  if (!bytes) {
    failed_[id] = true;
    return nullptr;
  }
  if (!sized_svg(*bytes)) {
    // SDL_image would give up too, but keeps a little memory each time it does.
    log_.error("cannot rasterise picture '" + id + "' (" + file_of(id).string() +
               "): not an SVG picture with a size (an <svg> with viewBox or width and height)");
    failed_[id] = true;
    return nullptr;
  }
  OwnedRWops rw(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())));
  OwnedSurface surface(rw ? IMG_LoadSizedSVG_RW(rw.get(), width, height) : nullptr);
  if (!surface) {
    log_.error("cannot rasterise picture '" + id + "' (" + file_of(id).string() + "): " + SDL_GetError());
    failed_[id] = true;
  }
  return surface;
}

CachedTexture TextureCache::finish_raster(const std::string& id, OwnedSurface surface, bool white) {
  CachedTexture out;
  out.placeholder = true;
  // ARGB is what the software target blends (its silhouette textures too); a window's
  // texture takes the rasteriser's RGBA as it is, so a big picture is not held twice
  // over while it is uploaded.
  if (keep_pixels_ && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (OwnedSurface argb{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)})
      surface = std::move(argb);
  }
  if (share_sizes_ && !keep_pixels_ && !white && flat(surface.get())) {
    flat_.insert(id);
    if (std::max(surface->w, surface->h) > kFlatSide) surface = shrink_flat(std::move(surface));
  }
  out.width = surface->w;
  out.height = surface->h;
  out.opaque = opaque(surface.get());
  if (share_sizes_ && !white) out.solid = solid_core(surface.get());
  out.shown = shown_box(surface.get());
  if (white) whiten(surface.get());
  if (keep_pixels_ && !white && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // The software target blends these pixels itself: no second copy in a texture.
    out.pixels = std::move(surface);
    out.placeholder = false;
    return out;
  }
  OwnedTexture texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  surface.reset();
  if (!texture) {
    log_.error("cannot make a texture of picture '" + id + "': " + SDL_GetError());
    failed_[id] = true;
    return out;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  out.texture = std::move(texture);
  out.placeholder = false;
  return out;
}

OwnedSurface TextureCache::shrink_flat(OwnedSurface surface) {
  // The aspect is kept roughly; the raster is stretched over its box when drawn anyway.
  const int side = std::max(surface->w, surface->h);
  const int w = std::max(1, surface->w * kFlatSide / side), h = std::max(1, surface->h * kFlatSide / side);
  OwnedSurface small(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format));
  if (!small || SDL_LockSurface(surface.get()) != 0) return surface;
  const Uint32 colour = *static_cast<const Uint32*>(surface->pixels);
  SDL_UnlockSurface(surface.get());
  SDL_FillRect(small.get(), nullptr, colour);
  return small;
}

const CachedTexture& TextureCache::placeholder() {
  if (placeholder_.texture) return placeholder_;
  constexpr int kCells = 8;
  OwnedSurface s(SDL_CreateRGBSurfaceWithFormat(0, kCells, kCells, 32, SDL_PIXELFORMAT_RGBA32));
  if (s) {
    Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), dark = SDL_MapRGBA(s->format, 40, 0, 40, 255);
    for (int y = 0; y < kCells; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kCells; ++x) row[x] = ((x + y) % 2 == 0) ? magenta : dark;
    }
    placeholder_.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
  }
  if (placeholder_.texture) SDL_SetTextureScaleMode(placeholder_.texture.get(), SDL_ScaleModeNearest);
  placeholder_.width = placeholder_.height = kCells;
  placeholder_.placeholder = true;
  return placeholder_;
}

void TextureCache::begin_frame(const DrawList& list, bool whole) {
  forget_frame_list();
  frame_list_ = &list;
  drawing_whole_ = whole;
}

void TextureCache::forget_frame_list() {
  frame_list_ = nullptr;
  frame_ids_.clear();
  frame_ids_read_ = false;
}

bool TextureCache::on_screen(const std::string& id, const Entry& entry) {
  // Drawn since the screen was last drawn whole: a partial frame keeps it on screen.
  if (!frame_list_ || entry.last_used < whole_frame_) return false;
  if (!frame_ids_read_) {
    frame_ids_read_ = true;
    for (const auto* part : {&frame_list_->world, &frame_list_->ui})
      for (const DrawItem& item : *part)
        if (!item.picture.id.empty()) frame_ids_.insert(item.picture.id);
  }
  if (!frame_ids_.contains(id)) return false;
  // A size a tween passed through is not on screen once a newer raster of it is drawn.
  for (auto it = textures_.lower_bound(Key{id, 0, 0}); it != textures_.end() && std::get<0>(it->first) == id; ++it)
    if (it->second.last_used > entry.last_used) return false;
  return true;
}

void TextureCache::end_frame() {
  recent_.entry = nullptr;
  drop_freed_runtime();
  // A wish not repeated in the next frame was a passing size.
  for (auto it = wanted_.begin(); it != wanted_.end();)
    it = it->second.last < frame_ ? wanted_.erase(it) : std::next(it);
  if (drawing_whole_) whole_frame_ = frame_;
  drawing_whole_ = false;
  ++frame_;
  for (auto it = silhouettes_.begin(); it != silhouettes_.end();) {
    if (frame_ - it->second.last_used > kUnusedFrames) {
      it = silhouettes_.erase(it);
    } else {
      ++it;
    }
  }
  if (textures_.size() > kKeepEntries) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.last_used > kUnusedFrames && !on_screen(std::get<0>(it->first), it->second)) {
        bytes_ -= bytes_of(it->second.tex);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (bytes_ <= kKeepBytes) {
    forget_frame_list();
    return;
  }
  // Over the budget: the least recently drawn go first, until it fits, so the pictures
  // of the scenes just visited stay (the map between two stations is not made again).
  std::vector<std::map<Key, Entry>::iterator> old;
  for (auto it = textures_.begin(); it != textures_.end(); ++it)
    if (frame_ - it->second.last_used > 1 && !on_screen(std::get<0>(it->first), it->second)) old.push_back(it);
  std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.last_used < b->second.last_used; });
  const size_t held = bytes_;
  for (auto it : old) {
    if (bytes_ <= kKeepBytes) break;
    bytes_ -= bytes_of(it->second.tex);
    textures_.erase(it);
  }
  if (held - bytes_ >= kReleaseBytes) release_free_heap();
  forget_frame_list();
}

}  // namespace platform
