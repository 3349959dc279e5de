/*
 * Reads preset tweens from scene YAML and starts them later by id. Reading carries on after most
 * errors, so one load can report several mistakes, and each entry is filled in place in the
 * component's list. Playing walks that list, hands each match to a function that picks the tween
 * call for its kind, then applies ease, loop, delay and completion binding. The free functions at
 * the end add up the results over one object or the whole scene.
 */
#include "platform/tween/PresetTweens.hpp"

#include <optional>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/FieldCodec.hpp"

namespace platform {

namespace {

using Kind = PresetTween::Kind;

// The vector flag decides how `to` is read. Kinds without it take a single number, which goes into
// to.x even when the tween moves or scales along y.
struct KindName {
  Kind kind;
  const char* name;
  bool vector;  // `to` is [x, y] or [x, y, z]
};

constexpr KindName kKinds[] = {
    {Kind::Move, "move", true},
    {Kind::MoveX, "move_x", false},
    {Kind::MoveY, "move_y", false},
    {Kind::MoveLocal, "move_local", true},
    {Kind::MoveLocalX, "move_local_x", false},
    {Kind::MoveLocalY, "move_local_y", false},
    {Kind::Scale, "scale", true},
    {Kind::ScaleY, "scale_y", false},
    {Kind::Rotate, "rotate", false},
    {Kind::Jump, "jump", true},
    {Kind::Fade, "fade", false},
};

// Returns a pointer into the static table, so it stays valid, or null for an unknown name.
const KindName* find_kind(const std::string& name) {
  for (const auto& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

std::string kind_names() {
  std::string out;
  for (const auto& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

// Needs the kind to be known, because the same key has different shapes: move_y takes 1.5 into
// to.x, while scale takes either one number or a list. A scale of 1.2 becomes {1.2, 1.2, 1.2};
// [1.2, 1.2] becomes {1.2, 1.2, 1}.
bool read_to(PresetTween& t, const KindName& kind, const YamlNode& n, LoadContext& ctx) {
  if (!kind.vector) return FieldCodec<float>::read(t.to.x, n, ctx);
  if (kind.kind == Kind::Scale) {
    if (n.is_scalar()) {
      float s = 1;
      if (!FieldCodec<float>::read(s, n, ctx)) return false;
      t.to = {s, s, s};
      return true;
    }
    if (!FieldCodec<Vec3>::read(t.to, n, ctx)) return false;
    if (n.size() == 2) t.to.z = 1;  // as the scene file's own scale
    return true;
  }
  return FieldCodec<Vec3>::read(t.to, n, ctx);
}

// Zero is allowed. A negative number is reported but has already been stored in v, so callers must
// go by the result.
bool read_non_negative(float& v, const YamlNode& n, LoadContext& ctx, const char* what) {
  if (!FieldCodec<float>::read(v, n, ctx)) return false;
  if (v < 0) {
    ctx.error(n, std::string(what) + " must not be negative, got " + n.scalar());
    return false;
  }
  return true;
}

// Fills t as it goes, so after a false result t may be partly set. The keys may come in any order.
bool read_one(PresetTween& t, const YamlNode& n, LoadContext& ctx) {
  if (!n.is_map()) {
    ctx.error(n, "a preset tween is a map {id, kind, to, time, ...}");
    return false;
  }
  bool ok = true;
  const KindName* kind = nullptr;
  // Held back until the loop ends, since `to` may be written before `kind` and can't be read
  // without it.
  std::optional<YamlNode> to;
  bool has_id = false;
  for (const YamlPair& pair : n.pairs()) {
    const std::string key = pair.first.scalar();
    const YamlNode v = pair.second;
    if (key == "id") {
      has_id = FieldCodec<std::string>::read(t.id, v, ctx);
      // The read stands before `&& ok` here and below; the other way round, the first error would
      // skip later reads and hide their messages.
      ok = has_id && ok;
    } else if (key == "kind") {
      std::string name;
      if (!FieldCodec<std::string>::read(name, v, ctx)) {
        // The assignment is intended: an unknown name leaves kind null, which skips reading `to`
        // and makes the final result false.
        ok = false;
      } else if (!(kind = find_kind(name))) {
        ctx.error(v, "unknown tween kind '" + name + "' (use " + kind_names() + ")");
        ok = false;
      } else {
        t.kind = kind->kind;
      }
    } else if (key == "to") {
      to = v;
    } else if (key == "time") {
      ok = read_non_negative(t.time, v, ctx, "time") && ok;
    } else if (key == "delay") {
      ok = read_non_negative(t.delay, v, ctx, "delay") && ok;
    } else if (key == "ease") {
      std::string name;
      if (!FieldCodec<std::string>::read(name, v, ctx)) {
        ok = false;
      } else if (!tween::parse_ease(name, t.ease)) {
        ctx.error(v, "unknown ease '" + name + "' (use " + tween::ease_names() + ")");
        ok = false;
      }
    } else if (key == "loop") {
      std::string name;
      if (!FieldCodec<std::string>::read(name, v, ctx)) {
        ok = false;
      } else if (name == "none") {
        t.loop = tween::Loop::None;
      } else if (name == "loop") {
        t.loop = tween::Loop::Loop;
      } else if (name == "pingpong") {
        t.loop = tween::Loop::PingPong;
      } else {
        ctx.error(v, "unknown loop '" + name + "' (use none, loop, pingpong)");
        ok = false;
      }
    } else if (key == "height") {
      ok = FieldCodec<float>::read(t.height, v, ctx) && ok;
    } else if (key == "jumps") {
      if (FieldCodec<int>::read(t.jumps, v, ctx) && t.jumps < 1) {
        ctx.error(v, "jumps must be at least 1, got " + v.scalar());
        ok = false;
      }
    } else if (key == "on_complete") {
      ok = FieldCodec<Binding>::read(t.on_complete, v, ctx) && ok;
    } else {
      ctx.error(pair.first, "unknown preset tween key '" + key +
                                "' (use id, kind, to, time, delay, ease, loop, height, jumps, on_complete)");
      ok = false;
    }
  }
  // An id that is present but unreadable is not reported as missing. Neither this line nor the
  // next clears ok; the return value tests has_id and kind itself.
  if (!has_id && !n.find("id")) ctx.error(n, "preset tween without 'id'");
  if (!n.find("kind")) ctx.error(n, "preset tween without 'kind'");
  if (!to) {
    ctx.error(n, "preset tween without 'to'");
    return false;
  }
  // With no known kind the shape of `to` can't be judged, so it is left unread.
  if (kind) ok = read_to(t, *kind, *to, ctx) && ok;
  if (kind && kind->kind == Kind::Fade && ctx.current) {
    GameObject* o = ctx.current;
    YamlMark mark = n.mark();
    // Put off through ctx.later, so the Sprite need not exist yet while this entry is read. The
    // callback keeps a raw object pointer and a reference to ctx, so both must still exist when it
    // runs. Its error does not change what read_one returns.
    ctx.later([o, mark, &ctx] {
      if (!o->get<Sprite>()) ctx.error(mark, "a fade tween needs a Sprite on '" + o->path() + "'");
    });
  }
  return ok && has_id && kind;
}

// Kinds with a single value pass to.x whatever their axis, matching read_to. A new Kind needs a
// case here and a row in kKinds; without a case it falls through to an empty TweenRef.
tween::TweenRef start_one(GameObject& o, const PresetTween& t) {
  switch (t.kind) {
    case Kind::Move: return tween::move(o, t.to, t.time);
    case Kind::MoveX: return tween::move_x(o, t.to.x, t.time);
    case Kind::MoveY: return tween::move_y(o, t.to.x, t.time);
    case Kind::MoveLocal: return tween::move_local(o, t.to, t.time);
    case Kind::MoveLocalX: return tween::move_local_x(o, t.to.x, t.time);
    case Kind::MoveLocalY: return tween::move_local_y(o, t.to.x, t.time);
    case Kind::Scale: return tween::scale(o, t.to, t.time);
    case Kind::ScaleY: return tween::scale_y(o, t.to.x, t.time);
    case Kind::Rotate: return tween::rotate(o, t.to.x, t.time);
    case Kind::Jump: return tween::jump(o, t.to, t.height, t.jumps, t.time);
    case Kind::Fade: return tween::fade(o, t.to.x, t.time);
  }
  return {};
}

}  // namespace

// A node that isn't a list leaves the existing tweens alone. An empty list clears them and
// succeeds. Entries that fail stay in the list, so the indexes still match the file.
bool read_preset_tweens(PresetTweens& p, const YamlNode& n, LoadContext& ctx) {
  if (!n.is_sequence()) {
    ctx.error(n, "expected a list of preset tweens");
    return false;
  }
  // Bindings resolve later through pointers into the list: size it first.
  p.tweens.assign(n.size(), PresetTween{});
  bool ok = true;
  for (size_t i = 0; i < n.size(); ++i) ok = read_one(p.tweens.at(i), n[i], ctx) && ok;
  return ok;
}

// Ids need not be unique: all matches start, in list order, and an unknown id returns 0.
int PresetTweens::play(const std::string& id) {
  Engine& e = engine();
  int started = 0;
  for (const PresetTween& t : tweens) {
    if (t.id != id) continue;
    // Each tween gets its own guard call, so a failure in one is kept apart from the rest.
    e.guard(this, "Play " + id, [&] {
      tween::TweenRef ref = start_one(object(), t);
      ref.ease(t.ease).loop(t.loop).delay(t.delay);
      if (t.on_complete.set()) {
        // The binding is copied and the engine captured as a pointer, so the callback, which runs
        // after play has returned, depends on neither the tweens list nor this call's locals.
        Binding b = t.on_complete;
        Engine* engine = &e;
        ref.on_complete([b, engine] { b.invoke(*engine); });
      }
      // Comes last, so a tween that throws during setup is not counted.
      ++started;
    });
  }
  return started;
}

namespace tween {

// An object may carry several PresetTweens: two sets with 2 and 1 matches give 3 if all start, and
// an object with none gives 0.
int play_preset(GameObject& o, const std::string& id) {
  int started = 0;
  for (PresetTweens* p : o.get_all<PresetTweens>()) started += p->play(id);
  return started;
}

int play_presets(Engine& e, const std::string& id) {
  int started = 0;
  for (PresetTweens* p : e.scene().live_components<PresetTweens>()) started += p->play(id);
  return started;
}

}  // namespace tween

}  // namespace platform
