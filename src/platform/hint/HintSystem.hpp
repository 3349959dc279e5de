// The hint service. Stations say which moves are right at the moment (a tap on a
// control, an item carried onto the place it belongs); when nothing has happened for a
// while the service shows a hand doing the first of them that a press can reach, and
// plays its spoken cue, then a stronger cue later. The hand goes the moment the player
// touches the screen. A wrong move gets a wobble, a soft sound and the hand at once.
// The service knows controls and targets, not stations.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/ObjectId.hpp"
#include "platform/engine/System.hpp"

namespace platform {

class Engine;
class GameObject;
class HintCue;
struct DrawList;

struct HintMove {
  enum class Kind { Tap, Drag };
  Kind kind = Kind::Tap;
  ObjectId control;  // tapped, or the item carried
  ObjectId target;   // a drag's destination
  friend bool operator==(const HintMove&, const HintMove&) = default;
};

// What the hand shows, in world units: a tap at `from`, or a carry from `from` to `to`.
struct HintGesture {
  HintMove::Kind kind = HintMove::Kind::Tap;
  Vec2 from, to;
  int stage = 1;  // 2: the stronger cue
};

class HintSystem : public System {
 public:
  // Seconds without progress before the hand, and before the stronger cue; a scene's
  // HintPace changes them.
  static constexpr double kFirstCue = 4.0, kSecondCue = 10.0;
  // A player who just did what the hand showed sees the next step of the same kind
  // (the next key of a word) this much sooner.
  static constexpr double kFollowedCue = 1.5;
  static constexpr double kWobble = 0.45;

  explicit HintSystem(Engine& engine);

  void arm_tap(GameObject& control);
  void arm_drag(GameObject& item, GameObject& target);
  // Every move that taps or carries this object.
  void disarm(GameObject& control);
  void disarm_all();
  bool armed(const GameObject& control) const;

  // A wrong move on `thing`: it wobbles back to rest, a soft sound plays and the hand
  // shows the right move without waiting.
  void not_this_one(GameObject& thing);

  // The right move a press can reach now, shown or not.
  std::optional<HintMove> current() const;
  // What the hand shows this frame; none while it is hidden.
  std::optional<HintGesture> shown() const { return shown_; }
  // The clip the shown move's cue says; empty when none.
  std::string shown_cue() const;
  // Where a player would touch an object: its collider, sprite or UI box; world units.
  Vec2 point_of(const GameObject& object) const;

  void step(Phase phase) override;
  void on_scene_unloading() override;
  void on_scene_loaded() override;
  void paint(DrawList& list) const;

 private:
  struct Wobble {
    ObjectId object;
    float rest = 0;
    double age = 0;
  };
  bool reachable(const HintMove& move) const;
  bool press_reaches(const GameObject& object) const;
  std::optional<HintMove> keyboard_move() const;
  void play_cue(const HintMove& move, int stage);
  const HintCue* cue_of(const HintMove& move) const;
  void play(const char* object_name, const std::string& clip, ObjectId& holder, float volume);
  void update_wobbles(double dt);
  void read_pace();

  Engine& engine_;
  std::vector<HintMove> armed_;
  std::vector<Wobble> wobbles_;
  std::optional<HintMove> last_;
  std::optional<HintGesture> shown_;
  double quiet_ = 0;  // game seconds since the last press or change of the right move
  double shown_for_ = 0;
  int stage_ = 0;
  bool nudged_ = false;
  // The last touch was on the hand's move; its cue, to know the next step's kind.
  bool followed_ = false;
  const HintCue* followed_cue_ = nullptr;
  uint64_t presses_seen_ = 0;
  double first_ = kFirstCue, second_ = kSecondCue;
  ObjectId voice_, nudge_;
};

}  // namespace platform
