/*
 * Collects frame times for one scene at a time and logs their summary when the scene number
 * changes or report() is called, which then empties the list.
 */
#include "platform/app/web/FrameTimes.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "platform/core/Log.hpp"

namespace platform {

void FrameTimes::add(int scene, const std::string& name, double ms) {
  if (scene != scene_) {
    // Must come before the new number and name are stored, as the report prints the old ones.
    report();
    scene_ = scene;
    name_ = name;
  }
  ms_.push_back(ms);
}

void FrameTimes::report() {
  if (ms_.empty()) return;
  std::vector<double> sorted = ms_;
  std::sort(sorted.begin(), sorted.end());
  const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
  // With 612 frames the index is 581; integer division keeps it below the size, even for one
  // frame.
  const double p95 = sorted[sorted.size() * 95 / 100];
  char line[200];
  std::snprintf(line, sizeof line,
                "frame time in scene %d (%s): mean %.1f ms, 95%% under %.1f ms, worst %.1f ms, %zu frames", scene_,
                name_.c_str(), mean, p95, sorted.back(), sorted.size());
  log_.info(line);
  ms_.clear();
}

}  // namespace platform
