// The video network: initialised with a game id; readiness and show for its default
// placement and for named ones, a named show reporting how the video ended.
#pragma once
#include <functional>
#include <string>

#include "platform/ads/AdRequest.hpp"

namespace platform::ads {

enum class ShowResult { Failed, Skipped, Finished };
using ShowResultHandler = std::function<void(ShowResult)>;

class VideoNetwork {
 public:
  static constexpr const char* kDefaultPlacement = "";

  virtual ~VideoNetwork() = default;
  virtual void initialise(const std::string& game_id, const AdRequest& request) = 0;
  virtual bool is_ready(const std::string& placement = kDefaultPlacement) = 0;
  // The handler (may be empty) is called once when the video ends or cannot start.
  virtual void show(const std::string& placement = kDefaultPlacement, ShowResultHandler on_result = {}) = 0;
};

}  // namespace platform::ads
