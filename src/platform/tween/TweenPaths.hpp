// Named point lists for path tweens, declared in the scene file:
//   - TweenPaths: {paths: {loop_a: [[0, 0], [2, 1], [4, 0]], ...}}
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/LoadContext.hpp"

namespace platform {

class TweenPaths : public Component {
 public:
  // World points; shared so a running tween keeps its points if the component goes.
  std::map<std::string, std::shared_ptr<const std::vector<Vec3>>, std::less<>> paths;
};

bool read_tween_paths(TweenPaths& p, const YamlNode& n, LoadContext& ctx);

}  // namespace platform
