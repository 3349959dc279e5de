// Scene files: YAML descriptions of a scene's objects, components, behaviours and
// bindings, built into the engine. Every error is reported at once with file, line
// and column; what is valid is still built, so a bad file never stops the game.
//
//   version: 1
//   include: [feedback.yaml]          # shared pieces, paths relative to this file
//   objects:
//     - name: Floor
//       tag: Untagged                 # optional; also active, position, rotation, scale, persistent
//       position: [0, -2.8]
//       components:
//         - Sprite: {image: art/floor_0, size: [12, 2.4], order: 1}
//         - TapButton: {on_tap: {target: Main, op: FloorBtn, arg: 2}}
//       children: [...]
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/LoadContext.hpp"

namespace platform {

struct SceneLoadResult {
  std::vector<LoadError> errors;
  std::vector<GameObject*> roots;
  bool ok() const { return errors.empty(); }
  std::string report() const;
};

// Builds the file's objects into the engine's scene (as one batch: awake and
// on_enable run after everything is wired) and logs every error. Includes and asset
// ids resolve inside asset_root, whose art/ pictures must exist; an empty root keeps
// includes inside the file's own folder and leaves pictures unchecked. emoji/ pictures
// are checked against emoji_folder where it is given and exists (the app's setting).
SceneLoadResult load_scene_file(Engine& engine, const std::filesystem::path& file,
                                const std::filesystem::path& asset_root = {},
                                const std::filesystem::path& emoji_folder = METRO_EMOJI_DIR);
// Same, from text (tests; name is used in messages and for includes' folder).
SceneLoadResult load_scene_text(Engine& engine, const std::string& text, const std::filesystem::path& name);

// assets/scenes/build.yaml: scenes: [{name: "0.Loading", file: 0_loading.yaml}, ...]
// Every fault is logged at its place and added to *errors; a faulty entry keeps its
// build index (its scene then fails to load).
std::vector<SceneEntry> read_scene_list(const std::filesystem::path& file, Log& log, int* errors = nullptr);

}  // namespace platform
