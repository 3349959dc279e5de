// Pictures as SDL textures: each SVG is rasterised at the whole-pixel size it is drawn
// at, so it is copied 1:1 and stays sharp. A size that changes every frame (a scale
// tween, particles) may draw the nearest raster already made, scaled; a size that
// stopped changing (the caller says so) gets its own raster at once. A missing or
// broken file logs one error naming it and shows a magenta checker instead.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/render/sdl/SdlHandles.hpp"

namespace platform {

class Log;
class RuntimePictures;
struct DrawList;

struct PictureFolders {
  std::filesystem::path art;         // art/NAME -> art/NAME.svg, atlas/NAME#FRAME -> art/NAME/FRAME.svg
  std::filesystem::path emoji;       // emoji/CODE -> emoji/CODE.svg
  static PictureFolders defaults();  // METRO_ASSET_DIR/art and METRO_NPM_DIR/@twemoji/svg
};

// One raster: a texture, or for software targets its pixels only.
struct CachedTexture {
  OwnedTexture texture;
  int width = 0, height = 0;  // pixels of the raster
  bool placeholder = false;
  bool opaque = false;  // every pixel fully opaque: may be copied without blending
  // A rectangle of raster pixels [x0, x1) x [y0, y1) that is opaque even when filtered
  // (rasters of shared sizes only; empty otherwise): what it covers hides what is under.
  struct Solid {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  } solid;
  // Raster pixels [x0, x1) x [y0, y1) outside which every pixel is fully transparent:
  // a quad need cover no more, and half a pixel more where it is filtered (bilinear
  // samples beyond that read transparent pixels only). Unset: the whole raster.
  struct Shown {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool set() const { return x1 >= 0; }
  } shown;
  OwnedSurface pixels;  // ARGB, software targets only (then no texture)
};

class TextureCache {
 public:
  // Frames a passing size must be asked for in a row before it gets its own raster
  // (unshared sizes; until then the nearest raster is scaled).
  static constexpr uint64_t kSettleFrames = 12;
  // Whether the size asked for is the one the item had in the last frame drawn (it
  // gets its own raster now) or a passing one (a near raster may serve).
  enum class Size { Settled, Passing };

  TextureCache(SDL_Renderer* renderer, Log& log, PictureFolders folders = PictureFolders::defaults());
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The picture rasterised to fit a box of width x height pixels (rounded), aspect
  // kept; 0 for one side leaves it free. Never null: a failure gives the placeholder.
  // `exact` is set false when the raster was made for another size.
  const CachedTexture& get(const std::string& id, float width_px, float height_px, Size size = Size::Settled,
                           bool* exact = nullptr);
  // The same raster in plain white with the picture's own alpha, always as a texture:
  // what a glint is drawn through so that it shines only where the picture is.
  const CachedTexture& silhouette(const std::string& id, float width_px, float height_px);
  // The file a picture id names; empty when the id has no known form.
  std::filesystem::path file_of(const std::string& id) const;

  // Where "mem/" ids (pictures made at run time) find their bytes; rasters of a freed
  // one are dropped at the end of the frame.
  void set_runtime_pictures(const RuntimePictures* pictures) { runtime_ = pictures; }

  // A raster serves a passing size from 1/kShareRange of its own up to the size it
  // reaches when enlarged by kUpscaleDen/kUpscaleNum; when none is in range, shared
  // sizes make one kGrowNum/kGrowDen of the size asked.
  // (Filtered down more than twice, or up more than a little, a picture shows it.)
  static constexpr int kShareRange = 2;
  static constexpr int kUpscaleNum = 4, kUpscaleDen = 5;
  static constexpr int kGrowNum = 5, kGrowDen = 4;
  // When sizes are shared, a picture of one flat colour (a fade, a dimming sheet) is
  // kept at most this many pixels a side and stretched: it looks the same at any size.
  static constexpr int kFlatSide = 32;
  // One raster per picture for every size within kShareRange of the largest drawn,
  // scaled when drawn (GPU targets, where scaling is free and texture changes are not).
  void set_share_sizes(bool share) { share_sizes_ = share; }
  // Every size rasterised at once, even a passing one (screenshots: drawn once each).
  void set_exact_always(bool exact) { exact_always_ = exact; }
  // Keeps each raster as pixels instead of a texture (software targets blend them).
  void set_keep_pixels(bool keep) { keep_pixels_ = keep; }
  // The list the frame about to be drawn shows (it must live until end_frame), and
  // whether the frame draws the whole screen or only parts of it. Room is then never
  // made with a raster still on screen: drawn since the screen was last drawn whole, of
  // a picture the list shows, and no raster of it drawn later. A screen that needs
  // more than the budget keeps it, where making some of its rasters again in every
  // frame would thrash.
  void begin_frame(const DrawList& list, bool whole);
  // Marks a frame boundary: silhouettes unused for a while go; rasters go when many are
  // held, and the least recently drawn while their bytes pass the budget.
  void end_frame();
  void clear();
  // Raster bytes kept across frames; beyond it the least recently drawn go.
  static constexpr size_t kKeepBytes = 16u << 20;
  size_t bytes() const { return bytes_; }  // of the rasters held (silhouettes aside)
  size_t size() const { return textures_.size(); }
  uint64_t rasterised() const { return rasterised_; }

 private:
  struct Entry {
    CachedTexture tex;
    uint64_t last_used = 0;
  };
  using Key = std::tuple<std::string, int, int>;

  const CachedTexture& use(Entry& e);
  Entry* nearest(const std::string& id, int width, int height);
  // Before a raster of key's size is made: rasters not drawn this frame go, least
  // recently drawn first, until it fits the budget.
  void make_room(const Key& key);
  // Rasterises at key's size, replacing the smaller rasters of the picture it covers.
  const CachedTexture& shared(const Key& key);
  // Rasterises at key's size, beside the picture's other rasters.
  const CachedTexture& own(const Key& key);
  // A decoded picture's key turned to the size of the raster that draws it; false
  // when it cannot be decoded.
  bool level_of(Key& key);
  // The size of the raster that draws a decoded picture of w x h pixels in a box.
  static std::pair<int, int> level_size(int w, int h, int box_w, int box_h);
  static size_t bytes_of(const CachedTexture& t) {
    return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
  }
  CachedTexture load(const std::string& id, int width, int height, bool white = false);
  const CachedTexture& placeholder();
  const std::vector<char>* file_bytes(const std::string& id);
  // PNG or JPEG bytes of a runtime picture, scaled to the box.
  OwnedSurface decode_runtime(const std::string& id, int width, int height);
  void drop_freed_runtime();
  OwnedSurface rasterise_file(const std::string& id, int width, int height);
  // The same flat colour at most kFlatSide pixels a side.
  static OwnedSurface shrink_flat(OwnedSurface surface);
  // The surface as a raster of this cache.
  CachedTexture finish_raster(const std::string& id, OwnedSurface surface, bool white);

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
  std::map<std::string, std::vector<char>> files_;            // SVG text, read once
  std::map<std::string, bool> failed_;                        // ids that logged their error
  std::set<std::string> flat_;                                // ids of one flat colour (shared sizes)
  std::map<std::string, std::pair<int, int>> decoded_sizes_;  // decoded pictures' own pixels
  // The last raster found, for piles of one picture asked for over and over: found
  // again without a walk of the maps. Forgotten before any raster is made or goes.
  struct Recent {
    std::string id;
    int w = 0, h = 0;          // of its key
    int own_w = 0, own_h = 0;  // a decoded picture's own pixels
    bool decoded = false;
    Entry* entry = nullptr;
  } recent_;
  // Whether the raster is on screen (the list's ids gathered at the first ask).
  bool on_screen(const std::string& id, const Entry& entry);
  void forget_frame_list();
  // The picture ids of the frame's list, gathered the first time room is made in it.
  const DrawList* frame_list_ = nullptr;
  std::unordered_set<std::string_view> frame_ids_;
  bool frame_ids_read_ = false;
  uint64_t whole_frame_ = 0;  // the last frame drawn whole before this one
  bool drawing_whole_ = false;
  CachedTexture placeholder_;
  uint64_t frame_ = 0, rasterised_ = 0;
  size_t bytes_ = 0;  // pixels held, 4 bytes each
  bool exact_always_ = false;
  bool keep_pixels_ = false;
  bool share_sizes_ = false;
  const RuntimePictures* runtime_ = nullptr;
};

}  // namespace platform
