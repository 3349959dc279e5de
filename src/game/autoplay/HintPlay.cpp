/*
 * Plays by repeating one step: read the hand the hint system shows, copy it as a tap or a drag,
 * and look again. While no hand shows, the game runs frame by frame and the waiting time adds up
 * until patience is spent. run_hint_autoplay supplies the condition that ends the loop and logs
 * the visits that were gathered on the way.
 */
#include "game/autoplay/HintPlay.hpp"

#include <cmath>
#include <set>

#include "platform/engine/Engine.hpp"
#include "platform/hint/HintSystem.hpp"
#include "shell/flow/Stations.hpp"

namespace {

constexpr int kCarrySteps = 16;
// The longest the game runs on its own between two moves (a bag's reveal, a reload).
constexpr double kPatience = 40.0;
// In game seconds, one hour; it ends a run in which hands keep coming but the game gets nowhere.
constexpr double kWholeGame = 3600.0;

void act(platform::HeadlessDriver& d, const platform::HintGesture& g) {
  if (g.kind == platform::HintMove::Kind::Tap) {
    d.tap(g.from);
  } else {
    d.drag(g.from, g.to, kCarrySteps);
  }
}

// Scene visits in game seconds, for the report.
struct VisitClock {
  platform::Engine& engine;
  HintPlayReport& report;
  // Negative, so the first tick starts the clock without reporting a visit.
  int scene = -2;
  double since = 0;
  void tick() {
    const double now = engine.clock().time();
    if (engine.current_scene() == scene) return;
    if (scene >= 0 && scene < static_cast<int>(engine.scene_list().size()))
      report.visits.emplace_back(engine.scene_list().at(static_cast<size_t>(scene)).name, now - since);
    scene = engine.current_scene();
    since = now;
  }
};

// The first hand of each cue in each scene, a moment into its motion; the stronger cue
// once, by waiting for it.
void picture(platform::HeadlessDriver& d, platform::HintSystem& hints, platform::HintGesture& g,
             std::set<std::string>& pictured, HintPlayReport& report) {
  platform::Engine& e = d.engine();
  std::string key = e.current_scene_name() + "_" + (hints.shown_cue().empty() ? "hand" : hints.shown_cue());
  if (pictured.count(key)) return;
  // The very first picture is the one that waits for stage 2; later ones make do with stage 1.
  const bool strong = !pictured.count("stronger");
  d.run_until([&] { return !hints.shown() || hints.shown()->stage >= (strong ? 2 : 1); }, 12);
  d.seconds(g.kind == platform::HintMove::Kind::Drag ? 1.1 : 0.5);
  // The hand went away while waiting: the key stays out of the set, so a later hand of this cue is
  // tried again.
  if (!hints.shown()) return;
  pictured.insert(key);
  if (strong) pictured.insert("stronger");
  // Done after the insert, because the lookup above uses the key with its dots and spaces.
  for (char& c : key)
    if (c == '.' || c == ' ') c = '_';
  // "stronger" sits in the set beside the keys and is counted with them: the first picture is
  // numbered 2, the next 3.
  report.shot("hint_" + std::to_string(pictured.size()) + "_" + key + (strong ? "_stronger" : ""));
  // The hand may have changed during the wait, so the move to make is read afresh.
  g = *hints.shown();
}

}  // namespace

bool follow_hints(platform::HeadlessDriver& d, const std::function<bool()>& done, double patience,
                  HintPlayReport& report) {
  platform::Engine& e = d.engine();
  auto& hints = e.system<platform::HintSystem>();
  VisitClock clock{e, report};
  double waited = 0;
  std::set<std::string> pictured;
  const double start = e.clock().time();
  while (!done()) {
    clock.tick();
    if (e.clock().time() - start > kWholeGame) {
      report.stuck = "the game took longer than an hour";
      return false;
    }
    std::optional<platform::HintGesture> g = hints.shown();
    if (!g) {
      if (waited > patience) {
        report.stuck = "no hand for " + std::to_string(static_cast<int>(patience)) + " s in " + e.current_scene_name();
        e.log().error("hint player: " + report.stuck);
        return false;
      }
      d.frame();
      // A clock that stands still gives a delta of 0; counting a fixed step instead lets patience
      // run out even then.
      waited += e.clock().delta() > 0 ? e.clock().delta() : platform::Clock::kFixedStep;
      continue;
    }
    waited = 0;
    if (report.shot) picture(d, hints, *g, pictured, report);
    act(d, *g);
    ++report.moves;
  }
  // Books a visit that the last move ended. The scene now showing is still open and gets no entry.
  clock.tick();
  return true;
}

bool run_hint_autoplay(platform::Application& app, platform::HeadlessDriver& driver, HintPlayReport& report) {
  platform::Engine& e = app.engine();
  const std::string last = kStationTable.back().scene;
  bool last_seen = false;
  // Done: the last station was played and the map is back.
  auto done = [&] {
    if (e.load_pending() || e.current_scene() < 0) return false;
    const std::string& now = e.current_scene_name();
    // The map also shows between earlier stations, so it counts as the end only once the last
    // station has been seen.
    if (now == last) last_seen = true;
    return last_seen && now == scenes::kMap;
  };
  bool ok = follow_hints(driver, done, kPatience, report);
  for (const auto& [scene, seconds] : report.visits)
    e.log().info("hint player: " + scene + " " + std::to_string(static_cast<int>(std::lround(seconds))) + " s");
  e.log().info("hint player: " + std::to_string(report.moves) + " moves");
  return ok;
}
