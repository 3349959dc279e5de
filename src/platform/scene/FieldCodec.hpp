// Readers from scene-file nodes to field types. Each reports its own errors to the load
// context and leaves the field unchanged on a bad value.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/LoadContext.hpp"
#include "platform/scene/References.hpp"
#include "platform/scene/ScalarText.hpp"
#include "platform/yaml/YamlDoc.hpp"

namespace platform {

template <class T, class Enable = void>
struct FieldCodec;

namespace codec_detail {
// Far past any scene's coordinates, sizes or times.
constexpr double kMaxSceneNumber = 1e6;

template <class T>
bool scalar(const YamlNode& n, T& out, LoadContext& ctx, const char* what) {
  if (!ctx.spend(n)) return false;
  if (!n.is_scalar()) {
    ctx.error(n, std::string("expected ") + what);
    return false;
  }
  T v{};
  if constexpr (std::is_same_v<T, std::string>) {
    v = n.scalar();
  } else if (!scalar_to(n.scalar(), v)) {
    ctx.error(n, std::string("expected ") + what + ", got '" + n.scalar() + "'");
    return false;
  }
  // Sizes and positions end up as pixel integers: NaN, infinity or a size that
  // overflows once scaled to the screen has no integer, and converting it is undefined.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v)) {
      ctx.error(n, std::string("expected ") + what + ", got '" + n.scalar() + "' (not a finite number)");
      return false;
    }
    if (std::fabs(v) > kMaxSceneNumber) {
      ctx.error(n, std::string("expected ") + what + ", got '" + n.scalar() + "' (beyond 1e6 either way)");
      return false;
    }
  }
  out = v;
  return true;
}
bool floats(const YamlNode& n, float* out, size_t min_count, size_t max_count, LoadContext& ctx, const char* what);
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
  static bool read(bool& v, const YamlNode& n, LoadContext& ctx) {
    return codec_detail::scalar(n, v, ctx, "true or false");
  }
};
template <>
struct FieldCodec<int> {
  static bool read(int& v, const YamlNode& n, LoadContext& ctx) {
    return codec_detail::scalar(n, v, ctx, "an integer");
  }
};
template <>
struct FieldCodec<float> {
  static bool read(float& v, const YamlNode& n, LoadContext& ctx) {
    return codec_detail::scalar(n, v, ctx, "a number");
  }
};
template <>
struct FieldCodec<double> {
  static bool read(double& v, const YamlNode& n, LoadContext& ctx) {
    return codec_detail::scalar(n, v, ctx, "a number");
  }
};
template <>
struct FieldCodec<std::string> {
  static bool read(std::string& v, const YamlNode& n, LoadContext& ctx) {
    return codec_detail::scalar(n, v, ctx, "a text");
  }
};
template <>
struct FieldCodec<Vec2> {
  static bool read(Vec2& v, const YamlNode& n, LoadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (!codec_detail::floats(n, f, 2, 2, ctx, "[x, y]")) return false;
    v = {f[0], f[1]};
    return true;
  }
};
template <>
struct FieldCodec<Vec3> {
  // [x, y] keeps z at 0.
  static bool read(Vec3& v, const YamlNode& n, LoadContext& ctx) {
    float f[3] = {v.x, v.y, 0};
    if (!codec_detail::floats(n, f, 2, 3, ctx, "[x, y] or [x, y, z]")) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
};
template <>
struct FieldCodec<Color> {
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
  static bool read(Color& v, const YamlNode& n, LoadContext& ctx);
};
template <>
struct FieldCodec<Picture> {
  static bool read(Picture& v, const YamlNode& n, LoadContext& ctx);
};
template <>
struct FieldCodec<ObjectRef> {
  // Resolved once every object of the file exists; null (~) leaves it unset.
  static bool read(ObjectRef& v, const YamlNode& n, LoadContext& ctx);
};
template <class T>
struct FieldCodec<ComponentRef<T>> {
  // The named object's T, once every object of the file has its components.
  static bool read(ComponentRef<T>& v, const YamlNode& n, LoadContext& ctx) {
    auto object = std::make_shared<ObjectRef>();
    if (!FieldCodec<ObjectRef>::read(*object, n, ctx)) return false;
    YamlMark mark = n.mark();
    ComponentRef<T>* target = &v;
    ctx.later([target, object, mark, &ctx] {
      GameObject* o = object->try_get();
      if (!o) return;  // an unknown name was reported already
      if (T* c = o->template get<T>()) {
        *target = ComponentRef<T>(*c);
      } else {
        ctx.error(mark, "object '" + o->path() + "' has no " + readable_type_name<T>());
      }
    });
    return true;
  }
};
template <>
struct FieldCodec<Arg> {
  static bool read(Arg& v, const YamlNode& n, LoadContext& ctx);
};
template <>
struct FieldCodec<Binding> {
  // {target: NAME, op: NAME, arg: VALUE}; target defaults to the object itself.
  static bool read(Binding& v, const YamlNode& n, LoadContext& ctx);
};
template <class E>
struct FieldCodec<std::vector<E>> {
  // Element addresses must stay put for references resolved later: size first.
  static bool read(std::vector<E>& v, const YamlNode& n, LoadContext& ctx) {
    if (!n.is_sequence()) {
      ctx.error(n, "expected a list");
      return false;
    }
    if (!ctx.list_fits(n)) return false;
    v.assign(n.size(), E{});
    bool ok = true;
    for (size_t i = 0; i < n.size(); ++i) ok = FieldCodec<E>::read(v[i], n[i], ctx) && ok;
    return ok;
  }
};

}  // namespace platform
