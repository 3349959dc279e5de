// The whole game from the loading screen, headless, as autoplay plays it: every built
// station completed with real input, the unlock keys written, the map reached again.
#include <gtest/gtest.h>

#include "game/autoplay/Autoplay.hpp"
#include "shell/game_state/GameManager.hpp"
#include "support/GameApp.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"

TEST(Playthrough, AutoplayCompletesEveryBuiltStation) {
  test_support::GameApp g;
  ASSERT_TRUE(run_autoplay(*g.app, g.d())) << g.log_tail();
  EXPECT_EQ(g.scene(), 2);
  EXPECT_EQ(g.store().get_int("Sel1"), 1);
  EXPECT_EQ(g.store().get_int("Sel2"), 1);
  EXPECT_TRUE(GameManager::Instance().IsToken);
  EXPECT_EQ(g.app->scene_errors(), 0);
}

TEST(Playthrough, UnlocksSurviveARestart) {
  auto prefs = test_support::fresh_prefs_dir();
  {
    test_support::GameApp g(0, prefs);
    ASSERT_TRUE(run_autoplay(*g.app, g.d()));
  }
  test_support::GameApp again(test_support::scene_index(scenes::kMap),
                              prefs);  // a new process: keys from the file, game state fresh
  again.d().frames(3);
  EXPECT_EQ(again.store().get_int("Sel2"), 1);
  EXPECT_EQ(GameManager::Instance().FloOr, 0);
  EXPECT_FALSE(GameManager::Instance().IsToken);
}
