// Tweens described by a table of named parameters, for the helper shortcuts:
//   table_tween::move_to(obj, {{"x", 1.0f}, {"easetype", "linear"}, {"time", 2.0f}});
// Keys: "x", "y", "z" (move: world position; rotate_to: degrees; rotate_by: full
// turns; scale_to: local scale; an axis not named keeps its value), "position"
// (move: world point), "path" (move: through these world points), "time" (seconds,
// default 1), "speed" (instead of time: units or degrees per second), "delay"
// (seconds), "easetype" (an easing name such as "linear", "spring", "OutBack"),
// "looptype" ("none", "loop", "pingpong"). This 2D transform turns about z only: x and
// y of a rotation are accepted and leave the object as it is.
// A new table tween ends the object's running one of the same operation on a shared
// axis (a scale_to back to 1 ends an endless pulse). A bad table (unknown key, wrong
// value) logs an error and starts nothing.
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/tween/Tween.hpp"

namespace platform {

class Engine;
class GameObject;

namespace table_tween {

class Value {
 public:
  using Variant = std::variant<float, Vec3, std::vector<Vec3>, std::string, tween::Ease, tween::Loop>;
  Value(float f) : v(f) {}                                   // NOLINT: implicit, for table literals
  Value(double d) : v(static_cast<float>(d)) {}              // NOLINT
  Value(int i) : v(static_cast<float>(i)) {}                 // NOLINT
  Value(Vec3 p) : v(p) {}                                    // NOLINT
  Value(std::vector<Vec3> points) : v(std::move(points)) {}  // NOLINT
  Value(const char* s) : v(std::string(s)) {}                // NOLINT
  Value(std::string s) : v(std::move(s)) {}                  // NOLINT
  Value(tween::Ease e) : v(e) {}                             // NOLINT
  Value(tween::Loop l) : v(l) {}                             // NOLINT
  Variant v;
};

struct Param {
  std::string key;
  Value value;
};
using Table = std::vector<Param>;

tween::TweenRef move_to(GameObject& o, const Table& params);
tween::TweenRef rotate_to(GameObject& o, const Table& params);
tween::TweenRef rotate_by(GameObject& o, const Table& params);
tween::TweenRef scale_to(GameObject& o, const Table& params);

// The points of a path declared in a TweenPaths component of the scene; throws
// Missing for an unknown name.
const std::vector<Vec3>& path(Engine& e, std::string_view name);

}  // namespace table_tween
}  // namespace platform
