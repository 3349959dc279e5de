// Text as SDL textures through SDL_ttf: the game's rounded, child-friendly font at the
// pixel height a text is drawn at, lines wrapped to its box and aligned in it;
// rendered white and tinted when drawn, kept per (text, height, wrap width, align).
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/DrawList.hpp"
#include "platform/render/sdl/SdlHandles.hpp"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Log;

struct TextTexture {
  OwnedTexture texture;  // null: nothing to draw (empty text, no font)
  int width = 0, height = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Log& log);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  // line_px: line height in pixels; wrap_px: box width (0: break at newlines only);
  // align: of the lines among themselves.
  const TextTexture& get(const std::string& text, int line_px, int wrap_px, TextAlign align = TextAlign::Center);
  void end_frame();
  // Text texture bytes kept across frames; beyond it the least recently drawn go.
  static constexpr size_t kKeepBytes = 4u << 20;
  size_t bytes() const { return bytes_; }  // of the text textures held
  bool has_font() const { return !font_file_.empty(); }
  const std::filesystem::path& font_file() const { return font_file_; }

  // The first font file present: METRO_FONT, else the rounded font of the
  // fonts-comic-neue package, else a plain sans serif.
  static std::filesystem::path find_font();

 private:
  struct Entry {
    TextTexture tex;
    uint64_t last_used = 0;
  };
  // The one open font, set to the point size that gives line_px; null without a font.
  // A face per size would hold tens of copies of the font's tables and glyph caches.
  TTF_Font* font(int line_px);
  static size_t bytes_of(const TextTexture& t) {
    return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
  }
  void drop(Entry& e);  // frees its texture
  // Once a text got a texture of a new size: its sizes not drawn lately go.
  void drop_passed_sizes(const std::string& text);

  SDL_Renderer* renderer_;
  Log& log_;
  std::filesystem::path font_file_;
  bool ttf_started_ = false;
  struct FontCloser {
    void operator()(TTF_Font* f) const;
  };
  std::unique_ptr<TTF_Font, FontCloser> font_;
  int line_skip_at_100_ = 0;  // the font's line height at 100 pt
  int font_pt_ = 0;           // the size font_ is set to
  std::map<std::tuple<std::string, int, int, int>, Entry> texts_;
  TextTexture none_;
  uint64_t frame_ = 0;
  size_t bytes_ = 0;  // of the textures held
};

}  // namespace platform
