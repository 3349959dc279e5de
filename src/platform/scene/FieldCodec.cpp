/*
 * Turns scene-file nodes into colours, picture ids, object references, operation arguments and
 * bindings. Colours, pictures and arguments are checked and stored at once. References and
 * bindings take two stages: the read stores what was written and queues a step holding the field's
 * raw address, and LoadContext::run_later finishes the job, so the field must not move before
 * then. A binding reads its target through the ObjectRef reader, which queues the target's lookup
 * ahead of the binding's own check.
 */
#include "platform/scene/FieldCodec.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/engine/Engine.hpp"
#include "platform/io/AssetPath.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

namespace codec_detail {
// Slots past the node's length keep what the caller put there, which is how optional items get
// defaults. A bad element stops the loop with earlier ones already written, so callers pass a
// local array and copy it on success.
bool floats(const YamlNode& n, float* out, size_t min_count, size_t max_count, LoadContext& ctx, const char* what) {
  if (!n.is_sequence() || n.size() < min_count || n.size() > max_count) {
    ctx.error(n, std::string("expected ") + what);
    return false;
  }
  for (size_t i = 0; i < n.size(); ++i)
    if (!scalar(n[i], out[i], ctx, "a number")) return false;
  return true;
}
}  // namespace codec_detail

bool FieldCodec<Color>::read(Color& v, const YamlNode& n, LoadContext& ctx) {
  if (n.is_sequence()) {
    // Alpha starts at 1, so [0.2, 0.4, 0.6] is opaque.
    float f[4] = {1, 1, 1, 1};
    if (!codec_detail::floats(n, f, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  std::string s;
  if (!codec_detail::scalar(n, s, ctx, "a colour")) return false;
  auto hex_ok = [&] {
    // Either length guarantees two digits at each offset that channel reads below.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    return s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  };
  if (!hex_ok()) {
    ctx.error(n, "expected a colour as #RRGGBB or #RRGGBBAA, got '" + s + "'");
    return false;
  }
  // For #FF8000, channel(3) parses "80" as 128 and gives 128 / 255, about 0.502.
  auto channel = [&](size_t at) {
    return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
  };
  v = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
  return true;
}

namespace {

// The file a picture id names, when the load knows the picture folders.
std::filesystem::path picture_file(const std::string& id, const LoadContext& ctx) {
  // An empty result means the folder is unknown and the file goes unchecked. An atlas id must
  // already contain '#': atlas/ui#ok becomes ui/ok.svg below the art folder.
  if (id.rfind("art/", 0) == 0 && !ctx.art_folder.empty()) return ctx.art_folder / (id.substr(4) + ".svg");
  if (id.rfind("emoji/", 0) == 0 && !ctx.emoji_folder.empty()) return ctx.emoji_folder / (id.substr(6) + ".svg");
  if (id.rfind("atlas/", 0) == 0 && !ctx.art_folder.empty()) {
    const std::size_t hash = id.find('#');
    return ctx.art_folder / id.substr(6, hash - 6) / (id.substr(hash + 1) + ".svg");
  }
  return {};
}

}  // namespace

bool FieldCodec<Picture>::read(Picture& v, const YamlNode& n, LoadContext& ctx) {
  if (n.is_null()) {
    v = {};
    return true;
  }
  std::string s;
  if (!codec_detail::scalar(n, s, ctx, "a picture id")) return false;
  // Ids name files below fixed folders: the rest of the id must stay inside them
  // ("art//etc/x" or "art/../x" would not).
  std::string_view rest;
  if (s.rfind("art/", 0) == 0) {
    rest = std::string_view(s).substr(4);
  } else if (s.rfind("emoji/", 0) == 0) {
    rest = std::string_view(s).substr(6);
  } else if (s.rfind("atlas/", 0) == 0 && s.find('#') != std::string::npos) {
    rest = std::string_view(s).substr(6, s.find('#') - 6);
  }
  // An id that fits none of the three shapes leaves rest empty, so its refusal rests on
  // is_plain_relative turning down an empty text. An atlas frame is checked as well because it
  // becomes a file name.
  if (!io::is_plain_relative(rest) ||
      (s.rfind("atlas/", 0) == 0 && !io::is_plain_relative(s.substr(s.find('#') + 1)))) {
    ctx.error(n, "picture id must be art/NAME, emoji/CODEPOINTS or atlas/NAME#FRAME, got '" + s + "'");
    return false;
  }
  const std::filesystem::path file = picture_file(s, ctx);
  if (!file.empty()) {
    std::error_code ec;
    // With an error_code the check does not throw; a lookup that fails counts as a missing
    // picture.
    if (!std::filesystem::is_regular_file(file, ec)) {
      ctx.error(n, "no picture '" + s + "' (" + file.string() + " is missing)");
      return false;
    }
  }
  v.id = s;
  return true;
}

bool FieldCodec<ObjectRef>::read(ObjectRef& v, const YamlNode& n, LoadContext& ctx) {
  if (n.is_null()) {
    v = {};
    return true;
  }
  std::string name;
  if (!codec_detail::scalar(n, name, ctx, "an object name")) return false;
  v.name = name;
  YamlMark mark = n.mark();
  ObjectRef* target = &v;
  GameObject* current = ctx.current;
  // Returning true only means the name was readable; an unknown one is reported when this step
  // runs. By then ctx.current has moved on, so the object being read is captured and put back
  // around resolve, which needs it for "." and for ambiguous names. Success replaces the written
  // name too: "A/B" becomes "B".
  ctx.later([target, name, mark, current, &ctx] {
    GameObject* saved = ctx.current;
    ctx.current = current;
    if (GameObject* o = ctx.resolve(name, mark)) *target = ObjectRef(*o);
    ctx.current = saved;
  });
  return true;
}

// Tries a whole integer, then a whole float, then keeps the text: "12" is an int, "1.5" a float,
// "12px" a text.
bool FieldCodec<Arg>::read(Arg& v, const YamlNode& n, LoadContext& ctx) {
  if (n.is_null()) {
    v = std::monostate{};
    return true;
  }
  if (!n.is_scalar()) {
    ctx.error(n, "expected a number or a text as argument");
    return false;
  }
  if (!ctx.spend(n)) return false;
  const std::string& s = n.scalar();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success.
  errno = 0;
  long i = std::strtol(s.c_str(), &end, 10);
  // The end test demands that the whole text was used. An empty text also ends at '\0', hence the
  // separate test that keeps it from becoming 0.
  if (!s.empty() && *end == '\0') {
    // ERANGE covers a 32-bit long, the comparisons a 64-bit one. "3000000000" is an error here and
    // does not fall through to become a float.
    if (errno == ERANGE || i < INT_MIN || i > INT_MAX) {
      ctx.error(n, "argument " + s + " is outside the integer range");
      return false;
    }
    v = static_cast<int>(i);
    return true;
  }
  float f = std::strtof(s.c_str(), &end);
  if (!s.empty() && *end == '\0') {
    // strtof also accepts "inf" and "nan", so these words are refused, not kept as text.
    if (!std::isfinite(f) || std::fabs(f) > codec_detail::kMaxSceneNumber) {
      ctx.error(n, "argument " + s + " is not a finite number within 1e6 either way");
      return false;
    }
    v = f;
    return true;
  }
  v = s;
  return true;
}

bool FieldCodec<Binding>::read(Binding& v, const YamlNode& n, LoadContext& ctx) {
  std::optional<YamlNode> target_node, op_node, arg_node;
  if (n.is_scalar()) {
    // A bare scalar is short for the op alone, aimed at the object being read.
    op_node = n;
  } else if (n.is_map()) {
    for (const YamlPair& pair : n.pairs()) {
      const std::optional<std::string> name = ctx.key(pair.first);
      if (!name) continue;
      const std::string& key = *name;
      if (key == "target") {
        target_node = pair.second;
      } else if (key == "op") {
        op_node = pair.second;
      } else if (key == "arg") {
        arg_node = pair.second;
      } else {
        ctx.error(pair.first, "unknown binding key '" + key + "' (use target, op, arg)");
      }
    }
  } else {
    ctx.error(n, "expected a binding {target, op, arg}");
    return false;
  }
  if (!op_node) {
    ctx.error(n, "binding without op");
    return false;
  }
  if (!FieldCodec<std::string>::read(v.op, *op_node, ctx)) return false;
  if (arg_node && !FieldCodec<Arg>::read(v.arg, *arg_node, ctx)) return false;
  if (target_node) {
    if (!FieldCodec<ObjectRef>::read(v.target, *target_node, ctx)) return false;
  } else if (ctx.current) {
    v.target = ObjectRef(*ctx.current);
  }
  // The operation must exist on the target once its components are built.
  Binding* b = &v;
  YamlMark mark = op_node->mark();
  // Steps run in the order queued, so the target's lookup has finished when this one reads it.
  ctx.later([b, mark, &ctx] {
    GameObject* o = b->target.try_get();
    if (!o) return;  // the unresolved name was reported already
    const TypeTable& r = ctx.engine().types();
    if (r.has_op(*o, b->op)) return;
    std::string known = r.op_names(*o);
    ctx.error(mark, "no operation '" + b->op + "' on '" + o->path() + "'" +
                        (known.empty() ? std::string(" (it has none)") : " (it has: " + known + ")"));
  });
  return true;
}

}  // namespace platform
