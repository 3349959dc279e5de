// Screenshots drawn offscreen and saved as PNG.
#include "platform/app/sdl/SdlScreenshotSink.hpp"

#include <cctype>

#include "platform/engine/Engine.hpp"
#include "platform/render/DrawListBuilder.hpp"

namespace platform {

SdlScreenshotSink::SdlScreenshotSink(Engine& engine, std::filesystem::path dir, PictureFolders folders, int width,
                                     int height)
    : engine_(engine), dir_(std::move(dir)), target_(width, height, engine.log(), std::move(folders)) {
  if (target_.ok()) target_.backend().textures().set_exact_always(true);
  // The error_code form lets a failure be logged instead of thrown, and the object is still built.
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) engine_.log().error("cannot create the screenshot folder " + dir_.string() + ": " + ec.message());
}

bool SdlScreenshotSink::valid_name(const std::string& name) {
  // A leading dot is refused, which also rules out '.' and '..'; with no slash or backslash in the
  // allowed set, a name stays one path component.
  if (name.empty() || name.size() > 120 || name.front() == '.') return false;
  // isalnum is undefined for negative values other than EOF, so each char is made unsigned first.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

void SdlScreenshotSink::capture(const std::string& name) {
  if (!valid_name(name)) {
    engine_.log().error("screenshot name '" + name + "' refused: use letters, digits, '_', '-' or '.'");
    return;
  }
  if (!target_.ok()) return;
  target_.draw(build_draw_list(engine_));
  // Only a file that was written counts.
  if (target_.save_png(dir_ / (name + ".png"))) ++captured_;
}

}  // namespace platform
