/*
 * Loads the end card's scene fragment unless an object named kRoot is already there, a test that
 * works only while the fragment's root keeps that name.
 */
#include "promo/EndCard.hpp"

#include <filesystem>

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/SceneFile.hpp"

void EndCard::make(platform::Engine& engine) {
  if (engine.scene().find_any(kRoot)) return;
  // Beside the scene files of the build.
  std::filesystem::path folder = engine.scene_list().empty() ? std::filesystem::path(METRO_ASSET_DIR) / "scenes"
                                                             : engine.scene_list().front().file.parent_path();
  platform::load_scene_file(engine, folder / kFragment);
}

void EndCard::make(platform::Engine& engine, platform::Vec2 at) {
  // Tested here as well: make(engine) returns early for an existing card, and the last line would
  // then move it.
  if (engine.scene().find_any(kRoot)) return;
  make(engine);
  if (platform::GameObject* card = engine.scene().find_any(kRoot)) card->set_position({at.x, at.y, 0});
}
