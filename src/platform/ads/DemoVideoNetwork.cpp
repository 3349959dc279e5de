/*
 * Keeps the set of placements that have a video ready. fill() adds a name after the latency unless
 * a fault is set, show() uses it up, and the end of the video starts the next fill().
 */
#include "platform/ads/DemoVideoNetwork.hpp"

namespace platform::ads {

void DemoVideoNetwork::initialise(const std::string& game_id, const AdRequest& request) {
  log(std::string("initialised") + (game_id.empty() ? " without a game id" : ""));
  log_request("video", request);
  fill(kDefaultPlacement);
  fill(kRewardedPlacement);
}

void DemoVideoNetwork::fill(const std::string& placement) {
  after_latency([this, placement] {
    std::string failure = load_failure();
    if (failure.empty()) {
      ready_.insert(placement);
    } else {
      log("has no video for '" + placement + "': " + failure);
    }
  });
}

void DemoVideoNetwork::show(const std::string& placement, ShowResultHandler on_result) {
  auto report = [on_result](ShowResult r) {
    if (on_result) on_result(r);
  };
  if (!ready_.count(placement)) {
    report(ShowResult::Failed);
    return;
  }
  const bool shown = open_screen(next_content(AdScreen::Kind::Video), [this, placement, report](AdScreen::End end) {
    // The refill waits out the latency, so the placement is not ready again just because the video
    // has ended.
    fill(placement);
    report(end == AdScreen::End::Finished  ? ShowResult::Finished
           : end == AdScreen::End::Skipped ? ShowResult::Skipped
                                           : ShowResult::Failed);
  });
  if (!shown) {
    report(ShowResult::Failed);
    return;
  }
  // Erased only once the screen is up: a refused show keeps its video.
  ready_.erase(placement);
}

}  // namespace platform::ads
