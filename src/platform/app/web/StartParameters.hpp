// What the page's address asks the game to start with, checked against this build:
// "?scene=N" (build index), "?autoplay" or "?autoplay=N" (show every Nth frame),
// "?settings=NAME.yaml" (fetched beside the page by page.js). A parameter that cannot
// be used starts the plain game instead (the loading scene, no autoplay, the packed
// settings), with a warning for each fault: never a blank page, never half a request.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform::web {

struct StartRequest {
  std::optional<std::string> scene;
  std::optional<std::string> autoplay;
  std::optional<std::string> settings;
  bool settings_fetched = false;    // the file asked for is there to read
  std::vector<std::string> others;  // names of the parameters the game does not know
};

struct StartPlan {
  int scene = 0;
  int autoplay_speed = 0;  // 0: no autoplay
  bool use_settings = false;
  std::vector<std::string> warnings;
};

inline constexpr int kMaxAutoplaySpeed = 1000;

StartPlan plan_start(const StartRequest& request, int scene_count);

}  // namespace platform::web
