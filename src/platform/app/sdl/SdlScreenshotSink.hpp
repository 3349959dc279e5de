// The screenshot tour's sink: draws the current frame in software at a fixed size
// (1200 x 800 by default) and writes DIR/NAME.png, the same bytes on every run.
#pragma once
#include <filesystem>
#include <string>

#include "platform/render/ScreenshotSink.hpp"
#include "platform/render/sdl/OffscreenTarget.hpp"

namespace platform {

class Engine;

class SdlScreenshotSink : public ScreenshotSink {
 public:
  SdlScreenshotSink(Engine& engine, std::filesystem::path dir, PictureFolders folders = PictureFolders::defaults(),
                    int width = 1200, int height = 800);

  // Names are plain file stems (letters, digits, '_', '-', '.'); anything else is
  // refused and logged, so a name never points outside the folder.
  void capture(const std::string& name) override;
  int captured() const { return captured_; }
  OffscreenTarget& target() { return target_; }

  static bool valid_name(const std::string& name);

 private:
  Engine& engine_;
  std::filesystem::path dir_;
  OffscreenTarget target_;
  int captured_ = 0;
};

}  // namespace platform
