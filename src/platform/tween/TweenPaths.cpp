/*
 * Fills a TweenPaths component from a YAML map of path names to point lists; a bad or empty entry
 * is skipped and makes the result false, while the others still load.
 */
#include "platform/tween/TweenPaths.hpp"

#include "platform/scene/FieldCodec.hpp"

namespace platform {

bool read_tween_paths(TweenPaths& p, const YamlNode& n, LoadContext& ctx) {
  if (!n.is_map()) {
    ctx.error(n, "expected a map of path names to point lists");
    return false;
  }
  bool ok = true;
  for (const YamlPair& pair : n.pairs()) {
    std::string name;
    std::vector<Vec3> points;
    if (!FieldCodec<std::string>::read(name, pair.first, ctx) ||
        !FieldCodec<std::vector<Vec3>>::read(points, pair.second, ctx)) {
      ok = false;
      continue;
    }
    if (points.empty()) {
      ctx.error(pair.second, "path '" + name + "' has no points");
      ok = false;
      continue;
    }
    // A name given twice keeps the later list.
    p.paths[name] = std::make_shared<const std::vector<Vec3>>(std::move(points));
  }
  return ok;
}

}  // namespace platform
