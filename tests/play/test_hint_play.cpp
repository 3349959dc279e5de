// The whole game played by a player that knows nothing of it but the hint's hand, from
// a fresh store, at three screen shapes and many seeds of the game's random numbers.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game/autoplay/HintPlay.hpp"
#include "platform/render/RenderSystem.hpp"
#include "shell/flow/Stations.hpp"
#include "support/GameApp.hpp"

namespace {

struct Shape {
  int width, height;
};

class HintPlayer : public ::testing::TestWithParam<std::tuple<Shape, uint32_t>> {};

std::string visits(const HintPlayReport& r) {
  std::string out;
  for (const auto& [scene, seconds] : r.visits) out += scene + " " + std::to_string(static_cast<int>(seconds)) + " s, ";
  return out;
}

}  // namespace

TEST_P(HintPlayer, FinishesEveryStationInOrderDoingOnlyWhatTheHandShows) {
  const auto [shape, seed] = GetParam();
  test_support::GameApp g(0, test_support::fresh_prefs_dir(), true, {},
                          [seed = seed](platform::AppOptions& o) { o.seed = seed; });
  g.engine().system<platform::RenderSystem>().set_screen(shape.width, shape.height);
  HintPlayReport report;
  ASSERT_TRUE(run_hint_autoplay(*g.app, g.d(), report)) << report.stuck << "\n"
                                                        << visits(report) << "\n"
                                                        << g.log_tail();
  for (const StationInfo& s : kStationTable)
    if (s.unlock_key) {
      EXPECT_EQ(g.store().get_int(s.unlock_key), 1) << s.unlock_key;
    }
  // Each station entered from the map, in map order.
  std::string order;
  for (const auto& [scene, seconds] : report.visits)
    if (scene != "loading" && scene != scenes::kMenu && scene != scenes::kMap)
      order += (order.empty() ? "" : " ") + scene;
  std::string expected;
  for (const StationInfo& s : kStationTable) expected += (expected.empty() ? "" : " ") + std::string(s.scene);
  EXPECT_EQ(order, expected) << visits(report);
  EXPECT_EQ(g.app->scene_errors(), 0);
  // The hand never led into a wrong move.
  for (const auto& line : g.engine().log().infos())
    EXPECT_EQ(line.rfind("hint: not this one", 0), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndSeeds, HintPlayer,
                         ::testing::Combine(::testing::Values(Shape{1200, 800}, Shape{2340, 1080}, Shape{1024, 768}),
                                            ::testing::Range(1u, 21u)),
                         [](const auto& info) {
                           const Shape s = std::get<0>(info.param);
                           return std::to_string(s.width) + "x" + std::to_string(s.height) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });
