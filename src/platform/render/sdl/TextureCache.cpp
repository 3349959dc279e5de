// Rasterising, caching and the placeholder for pictures.
#include "platform/render/sdl/TextureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
constexpr int kMaxSide = 4096;
constexpr size_t kKeepEntries = 384;        // beyond this, unused textures are dropped
constexpr uint64_t kUnusedFrames = 120;     // "unused" means not drawn for this many frames
}  // namespace

PictureFolders PictureFolders::defaults() {
  return {std::filesystem::path(METRO_ASSET_DIR) / "art", std::filesystem::path(METRO_NPM_DIR) / "@twemoji" / "svg"};
}

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log, PictureFolders folders)
    : renderer_(renderer), log_(log), folders_(std::move(folders)) {}

TextureCache::~TextureCache() {
  clear();
  if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

void TextureCache::clear() {
  for (auto& [key, entry] : textures_)
    if (entry.tex.texture && !entry.tex.placeholder) SDL_DestroyTexture(entry.tex.texture);
  textures_.clear();
  files_.clear();
  failed_.clear();
}

int TextureCache::quantise(float px) {
  if (!(px > 0)) return 0;
  if (px <= 16) return 16;
  // 16 steps per doubling: at most ~4 % of linear downscaling, so edges stay crisp.
  double steps = std::ceil(std::log2(px / 16.0) * 16.0 - 1e-6);
  int q = static_cast<int>(std::ceil(16.0 * std::exp2(steps / 16.0) - 1e-6));
  return std::min(std::max(q, static_cast<int>(std::ceil(px))), kMaxSide);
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

const CachedTexture& TextureCache::get(const std::string& id, float width_px, float height_px) {
  if (failed_.count(id)) return placeholder();
  Key key{id, quantise(width_px), quantise(height_px)};
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    CachedTexture tex = load(id, std::get<1>(key), std::get<2>(key));
    if (tex.placeholder) return placeholder();
    it = textures_.emplace(key, Entry{tex, frame_}).first;
  }
  it->second.last_used = frame_;
  return it->second.tex;
}

const std::vector<char>* TextureCache::file_bytes(const std::string& id) {
  auto it = files_.find(id);
  if (it != files_.end()) return &it->second;
  std::filesystem::path file = file_of(id);
  if (file.empty()) {
    log_.error("cannot draw picture '" + id + "': not an art/, emoji/ or atlas/ id");
    return nullptr;
  }
  size_t size = 0;
  // Through SDL so that packaged builds (Android assets) read the same way.
  void* data = SDL_LoadFile(file.string().c_str(), &size);
  if (!data) {
    log_.error("cannot load picture '" + id + "' from " + file.string() + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<char> bytes(static_cast<char*>(data), static_cast<char*>(data) + size);
  SDL_free(data);
  return &files_.emplace(id, std::move(bytes)).first->second;
}

CachedTexture TextureCache::load(const std::string& id, int width, int height) {
  CachedTexture out;
  out.placeholder = true;
  const std::vector<char>* bytes = file_bytes(id);
  if (!bytes) {
    failed_[id] = true;
    return out;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    log_.error("cannot rasterise picture '" + id + "' (" + file_of(id).string() + "): " + SDL_GetError());
    failed_[id] = true;
    return out;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  out.width = surface->w;
  out.height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    log_.error("cannot make a texture of picture '" + id + "': " + SDL_GetError());
    failed_[id] = true;
    return out;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  out.texture = texture;
  out.placeholder = false;
  return out;
}

const CachedTexture& TextureCache::placeholder() {
  if (placeholder_.texture) return placeholder_;
  constexpr int kCells = 8;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCells, kCells, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) {
    Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), dark = SDL_MapRGBA(s->format, 40, 0, 40, 255);
    for (int y = 0; y < kCells; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kCells; ++x) row[x] = ((x + y) % 2 == 0) ? magenta : dark;
    }
    placeholder_.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  if (placeholder_.texture) SDL_SetTextureScaleMode(placeholder_.texture, SDL_ScaleModeNearest);
  placeholder_.width = placeholder_.height = kCells;
  placeholder_.placeholder = true;
  return placeholder_;
}

void TextureCache::end_frame() {
  ++frame_;
  if (textures_.size() <= kKeepEntries) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.last_used > kUnusedFrames) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
