#include "shell/game_state/GameManager.hpp"

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
  // Never destroyed: stations may touch it up to the last frame of the process.
  if (!instance) instance = new GameManager();
  return *instance;
}

void GameManager::reset_for_tests() { Instance() = GameManager(); }
