// Pictures as SDL textures: each SVG is rasterised for the pixel size it is drawn at
// (sizes rounded up to steps of about 4 %, so a scale tween does not rasterise every
// frame) and kept per size. A missing or broken file logs one error naming it and
// shows a magenta checker instead.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Log;

struct PictureFolders {
  std::filesystem::path art;    // art/NAME -> art/NAME.svg, atlas/NAME#FRAME -> art/NAME/FRAME.svg
  std::filesystem::path emoji;  // emoji/CODE -> emoji/CODE.svg
  static PictureFolders defaults();  // METRO_ASSET_DIR/art and METRO_NPM_DIR/@twemoji/svg
};

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels of the raster
  bool placeholder = false;
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, Log& log, PictureFolders folders = PictureFolders::defaults());
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The picture rasterised to fit a box of about width x height pixels, aspect kept;
  // 0 for one side leaves it free. Never null: a failure gives the placeholder.
  const CachedTexture& get(const std::string& id, float width_px, float height_px);
  // The file a picture id names; empty when the id has no known form.
  std::filesystem::path file_of(const std::string& id) const;

  // Marks a frame boundary; textures unused for a while are dropped when many are held.
  void end_frame();
  void clear();
  size_t size() const { return textures_.size(); }

  // The size step a raster is rounded up to (exposed for tests).
  static int quantise(float px);

 private:
  struct Entry {
    CachedTexture tex;
    uint64_t last_used = 0;
  };
  using Key = std::tuple<std::string, int, int>;

  CachedTexture load(const std::string& id, int width, int height);
  const CachedTexture& placeholder();
  const std::vector<char>* file_bytes(const std::string& id);

  SDL_Renderer* renderer_;
  Log& log_;
  PictureFolders folders_;
  std::map<Key, Entry> textures_;
  std::map<std::string, std::vector<char>> files_;  // SVG text, read once
  std::map<std::string, bool> failed_;               // ids that logged their error
  CachedTexture placeholder_;
  uint64_t frame_ = 0;
};

}  // namespace platform
