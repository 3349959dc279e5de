/*
 * Turns a table of named parameters into one tween. The public shortcuts differ only in the
 * operation they hand to run, which has parse check the whole table, starts the tween in
 * TweenSystem and then sets easing, loop and delay through the handle. A bad entry throws inside
 * parse and run catches it before the start, so the object's running tweens are left alone. The
 * path lookup stands apart and lets its Missing exception reach the caller.
 */
#include "platform/tween/TableTween.hpp"

#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/TweenPaths.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace platform::table_tween {

namespace {

using Channel = TweenParams::Channel;
enum class Op { MoveTo, RotateTo, RotateBy, ScaleTo };

const char* op_name(Op op) {
  switch (op) {
    case Op::MoveTo: return "move_to";
    case Op::RotateTo: return "rotate_to";
    case Op::RotateBy: return "rotate_by";
    case Op::ScaleTo: return "scale_to";
  }
  return "";
}

// Drops '-' and '_' as well as case, so "Ping-Pong" becomes "pingpong". The unsigned char cast is
// needed because std::tolower is undefined for most negative values.
std::string lower(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "linear", "spring", "OutBack", "easeOutBack": the easing names in any case.
bool ease_from(std::string_view text, tween::Ease& out) {
  std::string want = lower(text);
  if (want.rfind("ease", 0) == 0) want = want.substr(4);
  // Needs the Ease values to run from 0 without gaps up to Spring; an easing placed after Spring
  // would not be found by name.
  for (int i = 0; i <= static_cast<int>(tween::Ease::Spring); ++i) {
    auto e = static_cast<tween::Ease>(i);
    if (lower(tween::ease_name(e)) == want) {
      out = e;
      return true;
    }
  }
  return false;
}

bool loop_from(std::string_view text, tween::Loop& out) {
  std::string want = lower(text);
  if (want == "none") {
    out = tween::Loop::None;
  } else if (want == "loop") {
    out = tween::Loop::Loop;
  } else if (want == "pingpong") {
    out = tween::Loop::PingPong;
  } else {
    return false;
  }
  return true;
}

struct Parsed {
  TweenParams params;
  tween::Ease ease = tween::Ease::OutQuad;
  tween::Loop loop = tween::Loop::None;
  float delay = 0;
};

[[noreturn]] void bad(const std::string& key, const char* wants) {
  throw std::invalid_argument("'" + key + "' wants " + wants);
}

// Integers and doubles pass because Value has already made them float; a string such as "2" is
// refused.
float number(const Param& p) {
  if (auto* f = std::get_if<float>(&p.value.v)) return *f;
  bad(p.key, "a number");
}

Parsed parse(Op op, const Table& params) {
  Parsed out;
  TweenParams& s = out.params;
  // Replaces the kAll default, so an axis left out of the table keeps its value and takes no part
  // in the conflict test of start.
  s.axes = 0;
  s.seconds = 1;
  std::optional<float> speed;
  for (const Param& p : params) {
    const std::string& k = p.key;
    if (k == "x" || k == "y" || k == "z") {
      float v = number(p);
      if (k == "x") {
        s.to.x = v;
        s.axes |= TweenParams::kX;
      } else if (k == "y") {
        s.to.y = v;
        s.axes |= TweenParams::kY;
      } else {
        s.to.z = v;
        s.axes |= TweenParams::kZ;
      }
    } else if (k == "position" && op == Op::MoveTo) {
      auto* v = std::get_if<Vec3>(&p.value.v);
      if (!v) bad(k, "a point");
      // Sets all three axes, so table order matters: an x after position replaces one coordinate,
      // an x before it is lost.
      s.to = *v;
      s.axes = TweenParams::kAll;
    } else if (k == "path" && op == Op::MoveTo) {
      auto* v = std::get_if<std::vector<Vec3>>(&p.value.v);
      if (!v) bad(k, "a list of points");
      s.path = std::make_shared<const std::vector<Vec3>>(*v);
    } else if (k == "time") {
      s.seconds = number(p);
    } else if (k == "speed") {
      speed = number(p);
      // TweenSystem::begin takes a speed of 0 as unset and would fall back to seconds.
      if (*speed <= 0) bad(k, "a speed above 0");
    } else if (k == "delay") {
      out.delay = number(p);
    } else if (k == "easetype") {
      if (auto* e = std::get_if<tween::Ease>(&p.value.v)) {
        out.ease = *e;
      } else {
        auto* name = std::get_if<std::string>(&p.value.v);
        if (!name || !ease_from(*name, out.ease)) bad(k, "an easing name (linear, spring, OutBack, ...)");
      }
    } else if (k == "looptype") {
      if (auto* l = std::get_if<tween::Loop>(&p.value.v)) {
        out.loop = *l;
      } else {
        auto* name = std::get_if<std::string>(&p.value.v);
        if (!name || !loop_from(*name, out.loop)) bad(k, "none, loop or pingpong");
      }
    } else {
      throw std::invalid_argument("unknown key '" + k + "'");
    }
  }
  if (speed) s.speed = *speed;
  // One group per operation, from 1 for MoveTo to 4 for ScaleTo; 0 would switch the conflict test
  // off.
  s.group = static_cast<uint8_t>(static_cast<int>(op) + 1);
  switch (op) {
    case Op::MoveTo:
      s.channel = s.path ? Channel::Path : Channel::Position;
      if (s.path) s.axes = TweenParams::kAll;
      break;
    case Op::RotateTo: s.channel = Channel::RotateTo; break;
    case Op::RotateBy:
      // Turns about z; x and y turn nothing in 2D.
      s.channel = Channel::RotateBy;
      // The RotateBy channel reads its degrees from to.x: z = 0.25 gives 90.
      s.to = {(s.axes & TweenParams::kZ) ? s.to.z * 360.0f : 0.0f, 0, 0};
      break;
    case Op::ScaleTo: s.channel = Channel::Scale; break;
  }
  return out;
}

tween::TweenRef run(Op op, GameObject& o, const Table& params) {
  Engine& engine = o.scene().engine();
  Parsed p;
  try {
    p = parse(op, params);
  } catch (const std::invalid_argument& e) {
    engine.log().error(std::string("table tween ") + op_name(op) + " on '" + o.path() + "': " + e.what());
    return {};
  }
  tween::TweenRef ref = engine.system<TweenSystem>().start(o, p.params);
  // A tween of 0 s has already set its value in start; a delay given here puts the old value back
  // until it has passed.
  ref.ease(p.ease).loop(p.loop).delay(p.delay);
  return ref;
}

}  // namespace

tween::TweenRef move_to(GameObject& o, const Table& params) { return run(Op::MoveTo, o, params); }
tween::TweenRef rotate_to(GameObject& o, const Table& params) { return run(Op::RotateTo, o, params); }
tween::TweenRef rotate_by(GameObject& o, const Table& params) { return run(Op::RotateBy, o, params); }
tween::TweenRef scale_to(GameObject& o, const Table& params) { return run(Op::ScaleTo, o, params); }

// The first match in the order of for_each wins. The reference is to points held by the component,
// so copy them to keep them longer.
const std::vector<Vec3>& path(Engine& e, std::string_view name) {
  const std::vector<Vec3>* found = nullptr;
  e.scene().for_each([&](GameObject& o) {
    if (found) return;
    for (TweenPaths* p : o.get_all<TweenPaths>()) {
      auto it = p->paths.find(name);
      if (it != p->paths.end()) {
        found = it->second.get();
        return;
      }
    }
  });
  if (!found) throw Missing("tween path '" + std::string(name) + "'");
  return *found;
}

}  // namespace platform::table_tween
