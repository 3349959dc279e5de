// Build indices by scene name, from the scene list itself (assets/scenes/build.yaml),
// so tests and benchmarks that start on a scene follow its order.
#pragma once
#include <filesystem>
#include <string_view>

#include "platform/core/Log.hpp"
#include "platform/scene/SceneFile.hpp"

namespace test_support {

// -1 when the list has no such scene.
inline int scene_index(std::string_view name,
                       const std::filesystem::path& assets = std::filesystem::path(METRO_ASSET_DIR)) {
  platform::Log log;
  log.set_echo(false);
  const auto list = platform::read_scene_list(assets / "scenes" / "build.yaml", log);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace test_support
