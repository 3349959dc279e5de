// Runs every tween once per frame in the tween phase, in game time (a time scale of 0
// freezes them), and runs the completion callbacks after all tweens have moved.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectId.hpp"
#include "platform/tween/Tween.hpp"

namespace platform {

class Engine;
class GameObject;

// What one tween changes and towards what.
struct TweenParams {
  enum class Channel : uint8_t {
    Position,       // world position, the axes named by `axes`
    LocalPosition,  // local position, the axes named by `axes`
    Scale,          // local scale, the axes named by `axes`
    RotateBy,       // local z rotation plus to.x degrees
    RotateTo,       // world z rotation to to.z degrees (only axis z turns in 2D)
    Jump,           // world position along arcs
    JumpLocal,      // local position along arcs
    Fade,           // Sprite opacity to to.x
    Path,           // world position through the points of `path`
  };
  static constexpr uint8_t kX = 1, kY = 2, kZ = 4, kAll = 7;

  Channel channel = Channel::Position;
  uint8_t axes = kAll;
  Vec3 to;
  float seconds = 0;
  // Above 0: the duration follows from the distance at the start (units or degrees per second).
  float speed = 0;
  float height = 0;
  int jumps = 1;
  std::shared_ptr<const std::vector<Vec3>> path;
  // Non-zero: starting it ends the target's running tweens of the same group that
  // share an axis with it (a table tween replaces the one it conflicts with).
  uint8_t group = 0;
};

class TweenSystem : public System {
 public:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}

  // Throws Missing for a fade of an object without a Sprite.
  tween::TweenRef start(GameObject& target, const TweenParams& params);

  void set_ease(uint64_t serial, tween::Ease e);
  void set_delay(uint64_t serial, float seconds);
  void set_on_complete(uint64_t serial, std::function<void()> fn);
  void set_loop(uint64_t serial, tween::Loop mode);
  bool running(uint64_t serial) const;

  void kill(ObjectId target);
  void kill_all();
  bool is_tweening(ObjectId target) const;
  // Tweens not yet ended.
  size_t count() const;

  void step(Phase phase) override;
  void on_scene_unloading() override { kill_all(); }

 private:
  struct Tween {
    uint64_t serial = 0;
    ObjectId target;
    ComponentId sprite;  // fades only
    TweenParams params;
    tween::Ease ease = tween::Ease::OutQuad;
    tween::Loop loop = tween::Loop::None;
    double created = 0;  // game time
    float delay = 0;
    float duration = 0;
    bool started = false;
    bool instant_applied = false;  // a 0 s tween set at creation, completing next update
    bool completing = false;       // end reached; its callback runs after this update
    bool dead = false;
    Vec3 from, end;
    std::vector<float> path_lengths;  // cumulative, from the start point through the path
    std::function<void()> on_complete;
  };

  Tween* find(uint64_t serial);
  const Tween* find(uint64_t serial) const;
  GameObject* target_of(const Tween& t) const;
  void begin(Tween& t, GameObject& o);
  void apply(Tween& t, GameObject& o, float progress);
  void apply_end(Tween& t, GameObject& o);
  Vec3 read(const Tween& t, const GameObject& o) const;
  void write(Tween& t, GameObject& o, Vec3 value);
  Vec3 along_path(const Tween& t, float progress) const;
  void compact();

  Engine& engine_;
  std::vector<Tween> tweens_;
  std::vector<size_t> finished_;
  uint64_t next_serial_ = 1;
  bool updating_ = false;
};

}  // namespace platform
