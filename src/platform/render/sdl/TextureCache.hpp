// Pictures as SDL textures: each SVG is rasterised at the whole-pixel size it is drawn
// at, so it is copied 1:1 and stays sharp. A size that changes every frame (a scale
// tween, particles) draws the nearest raster already made, scaled; once a size holds
// for a frame it gets its own raster. A missing or broken file logs one error naming
// it and shows a magenta checker instead.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class Log;
class RuntimePictures;

struct PictureFolders {
  std::filesystem::path art;    // art/NAME -> art/NAME.svg, atlas/NAME#FRAME -> art/NAME/FRAME.svg
  std::filesystem::path emoji;  // emoji/CODE -> emoji/CODE.svg
  static PictureFolders defaults();  // METRO_ASSET_DIR/art and METRO_NPM_DIR/@twemoji/svg
};

// One raster: a texture, or for software targets its pixels only.
struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels of the raster
  bool placeholder = false;
  bool opaque = false;        // every pixel fully opaque: may be copied without blending
  SDL_Surface* pixels = nullptr;  // ARGB, software targets only (then no texture)
};

class TextureCache {
 public:
  // Frames a new size must be asked for in a row before it gets its own raster; until
  // then the nearest raster is scaled.
  static constexpr uint64_t kSettleFrames = 12;

  TextureCache(SDL_Renderer* renderer, Log& log, PictureFolders folders = PictureFolders::defaults());
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The picture rasterised to fit a box of width x height pixels (rounded), aspect
  // kept; 0 for one side leaves it free. Never null: a failure gives the placeholder.
  const CachedTexture& get(const std::string& id, float width_px, float height_px);
  // The same raster in plain white with the picture's own alpha, always as a texture:
  // what a glint is drawn through so that it shines only where the picture is.
  const CachedTexture& silhouette(const std::string& id, float width_px, float height_px);
  // The file a picture id names; empty when the id has no known form.
  std::filesystem::path file_of(const std::string& id) const;

  // Where "mem/" ids (pictures made at run time) find their bytes; rasters of a freed
  // one are dropped at the end of the frame.
  void set_runtime_pictures(const RuntimePictures* pictures) { runtime_ = pictures; }

  // Every size rasterised at once, even a passing one (screenshots: drawn once each).
  void set_exact_always(bool exact) { exact_always_ = exact; }
  // Keeps each raster as pixels instead of a texture (software targets blend them).
  void set_keep_pixels(bool keep) { keep_pixels_ = keep; }
  // Marks a frame boundary; textures unused for a while are dropped when many are held.
  void end_frame();
  void clear();
  size_t size() const { return textures_.size(); }
  uint64_t rasterised() const { return rasterised_; }

 private:
  struct Entry {
    CachedTexture tex;
    uint64_t last_used = 0;
  };
  using Key = std::tuple<std::string, int, int>;

  const CachedTexture& use(Entry& e);
  static void release(CachedTexture& tex);
  Entry* nearest(const std::string& id, int width, int height);
  CachedTexture load(const std::string& id, int width, int height, bool white = false);
  const CachedTexture& placeholder();
  const std::vector<char>* file_bytes(const std::string& id);
  // PNG or JPEG bytes of a runtime picture, scaled to the box.
  SDL_Surface* decode_runtime(const std::string& id, int width, int height);
  void drop_freed_runtime();
  SDL_Surface* rasterise_file(const std::string& id, int width, int height);
  // The surface (consumed) as a raster of this cache.
  CachedTexture finish_raster(const std::string& id, SDL_Surface* surface, bool white);

  SDL_Renderer* renderer_;
  Log& log_;
  PictureFolders folders_;
  std::map<Key, Entry> textures_;
  std::map<Key, Entry> silhouettes_;
  // Sizes asked for but not made: the frames they were first and last asked in.
  struct Wish {
    uint64_t first, last;
  };
  std::map<Key, Wish> wanted_;
  std::map<std::string, std::vector<char>> files_;  // SVG text, read once
  std::map<std::string, bool> failed_;               // ids that logged their error
  CachedTexture placeholder_;
  uint64_t frame_ = 0, rasterised_ = 0;
  size_t bytes_ = 0;  // pixels held, 4 bytes each
  bool exact_always_ = false;
  bool keep_pixels_ = false;
  const RuntimePictures* runtime_ = nullptr;
};

}  // namespace platform
