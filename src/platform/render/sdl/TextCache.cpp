// Font loading and text rasterising.
#include "platform/render/sdl/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
// Past this many entries, end_frame drops a text after one missed frame instead of waiting
// kUnusedFrames.
constexpr size_t kKeepEntries = 256;
constexpr uint64_t kUnusedFrames = 120;
// Taller requests are rasterised at this height, so the texture can come back smaller than the
// line height asked for.
constexpr int kMaxLinePx = 1024;
}  // namespace

std::filesystem::path TextCache::find_font() {
  std::error_code ec;
  // The error_code overload keeps a failed lookup from throwing; an unset, empty or missing path
  // falls through to the list below.
  if (const char* env = std::getenv("METRO_FONT"); env && *env && std::filesystem::exists(env, ec)) return env;
  const char* candidates[] = {
      "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
      "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
      "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  };
  for (const char* c : candidates)
    if (std::filesystem::exists(c, ec)) return c;
  return {};
}

// When the library or a font is missing the object still works: font() gives null and get()
// returns entries without a texture.
TextCache::TextCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
  if (TTF_Init() != 0) {
    log_.error(std::string("cannot start the font library: ") + TTF_GetError() + "; texts are not drawn");
    return;
  }
  ttf_started_ = true;
  font_file_ = find_font();
  if (font_file_.empty()) log_.error("no font found (install fonts-comic-neue); texts are not drawn");
}

void TextCache::FontCloser::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

TextCache::~TextCache() {
  texts_.clear();
  font_.reset();
  if (ttf_started_) TTF_Quit();
}

TTF_Font* TextCache::font(int line_px) {
  if (!ttf_started_ || font_file_.empty()) return nullptr;
  if (!font_) {
    // Point size is not line height: scale by the font's own line spacing.
    font_.reset(TTF_OpenFont(font_file_.string().c_str(), 100));
    if (!font_) {
      log_.error("cannot open the font " + font_file_.string() + ": " + TTF_GetError());
      font_file_.clear();
      return nullptr;
    }
    line_skip_at_100_ = std::max(TTF_FontLineSkip(font_.get()), 1);
    font_pt_ = 100;
    TTF_SetFontHinting(font_.get(), TTF_HINTING_LIGHT);
  }
  int pt = std::max(1, line_px * 100 / line_skip_at_100_);
  if (pt != font_pt_) {
    if (TTF_SetFontSize(font_.get(), pt) != 0) {
      log_.warn("cannot set the font to " + std::to_string(pt) + " pt: " + TTF_GetError());
      return nullptr;
    }
    font_pt_ = pt;
  }
  return font_.get();
}

const TextTexture& TextCache::get(const std::string& text, int line_px, int wrap_px, TextAlign align) {
  if (text.empty() || line_px < 2) return none_;
  line_px = std::min(line_px, kMaxLinePx);
  wrap_px = std::max(wrap_px, 0);
  auto key = std::make_tuple(text, line_px, wrap_px, static_cast<int>(align));
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Entry entry;
    entry.last_used = frame_;
    if (TTF_Font* f = font(line_px)) {
      TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
      OwnedSurface s(
          TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap_px)));
      if (s) {
        entry.tex.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        entry.tex.width = s->w;
        entry.tex.height = s->h;
        if (entry.tex.texture) {
          bytes_ += bytes_of(entry.tex);
          SDL_SetTextureBlendMode(entry.tex.texture.get(), SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(entry.tex.texture.get(), SDL_ScaleModeLinear);
        }
      } else {
        log_.warn("cannot draw the text '" + text + "': " + TTF_GetError());
      }
    }
    it = texts_.emplace(key, std::move(entry)).first;
    drop_passed_sizes(text);
  }
  it->second.last_used = frame_;
  return it->second.tex;
}

void TextCache::end_frame() {
  ++frame_;
  // A text of many sizes (a pulsing label) leaves a texture per size: the unused go
  // soon, and all but the last frame's when too many are held.
  uint64_t unused_for = texts_.size() > kKeepEntries ? 1 : kUnusedFrames;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text drawn in frame 10 is at distance 1 when that frame ends and always stays; undrawn in
    // frame 11, it reaches 2 and goes if the limit is 1.
    if (frame_ - it->second.last_used > unused_for) {
      drop(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  if (bytes_ <= kKeepBytes) return;
  // A title zooming in leaves a texture per size, each bigger than the last: past the
  // budget the least recently drawn go, all but the last frame's if need be.
  std::vector<decltype(texts_)::iterator> old;
  for (auto it = texts_.begin(); it != texts_.end(); ++it)
    if (frame_ - it->second.last_used > 1) old.push_back(it);
  std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.last_used < b->second.last_used; });
  // Erasing from a map invalidates only the erased iterator, so the rest of the list stays usable.
  for (auto it : old) {
    if (bytes_ <= kKeepBytes) break;
    drop(it->second);
    texts_.erase(it);
  }
}

void TextCache::drop_passed_sizes(const std::string& text) {
  // A text that scales (a title zooming in, a pulsing label) asks a new size every
  // frame and never one it passed: the sizes drawn neither now nor in the last frame go.
  for (auto it = texts_.lower_bound(std::make_tuple(text, 0, 0, 0));
       it != texts_.end() && std::get<0>(it->first) == text;) {
    if (it->second.last_used + 1 < frame_) {
      drop(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::drop(Entry& e) {
  if (!e.tex.texture) return;
  e.tex.texture.reset();
  bytes_ -= bytes_of(e.tex);
}

}  // namespace platform
