// How long the frames of each scene took to compute and draw, written to the log when
// the scene is left (and on demand): the figure to watch on slow phones.
#pragma once
#include <string>
#include <vector>

namespace platform {

class Log;

class FrameTimes {
 public:
  explicit FrameTimes(Log& log) : log_(log) {}
  // One frame of the named scene took ms; a new scene reports the one before.
  void add(int scene, const std::string& name, double ms);
  // "frame time in scene 3 (3_security): mean 2.1 ms, 95% under 3.0 ms, worst 7.9 ms, 612 frames"
  void report();

 private:
  Log& log_;
  int scene_ = -1;
  std::string name_;
  std::vector<double> ms_;
};

}  // namespace platform
