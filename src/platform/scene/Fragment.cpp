/*
 * Loads a scene file by name into the running scene, and can hand out one of its roots by name.
 */
#include "platform/scene/Fragment.hpp"

#include <filesystem>

#include "platform/engine/Engine.hpp"

namespace platform {

SceneLoadResult load_fragment(Engine& engine, std::string_view name) {
  std::filesystem::path file = std::filesystem::path(METRO_ASSET_DIR) / "scenes" / name;
  if (!engine.scene_list().empty()) {
    std::filesystem::path beside = engine.scene_list().front().file.parent_path() / name;
    std::error_code ec;
    // The built-in path stands unless this file exists.
    if (std::filesystem::is_regular_file(beside, ec)) file = beside;
  }
  return load_scene_file(engine, file);
}

GameObject* load_fragment_root(Engine& engine, std::string_view file, std::string_view root) {
  SceneLoadResult loaded = load_fragment(engine, file);
  GameObject* found = nullptr;
  // With several roots of that name, the last one wins.
  for (GameObject* o : loaded.roots)
    if (o->name() == root) found = o;
  if (loaded.ok() && found) return found;
  // Load errors discard the roots even when the wanted one was found.
  for (GameObject* o : loaded.roots) engine.scene().remove(*o);
  return nullptr;
}

}  // namespace platform
