#include "platform/tween/TweenPaths.hpp"

#include "platform/scene/FieldCodec.hpp"

namespace platform {

bool read_tween_paths(TweenPaths& p, const YAML::Node& n, LoadContext& ctx) {
  if (!n.IsMap()) {
    ctx.error(n, "expected a map of path names to point lists");
    return false;
  }
  bool ok = true;
  for (auto it = n.begin(); it != n.end(); ++it) {
    std::string name;
    std::vector<Vec3> points;
    if (!FieldCodec<std::string>::read(name, it->first, ctx) || !FieldCodec<std::vector<Vec3>>::read(points, it->second, ctx)) {
      ok = false;
      continue;
    }
    if (points.empty()) {
      ctx.error(it->second, "path '" + name + "' has no points");
      ok = false;
      continue;
    }
    p.paths[name] = std::make_shared<const std::vector<Vec3>>(std::move(points));
  }
  return ok;
}

}  // namespace platform
