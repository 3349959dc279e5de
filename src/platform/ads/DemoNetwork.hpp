// What the four demo networks share: a short, settable latency before a load or cache
// completes (real seconds, so a held game does not hold the network), a fault a setting
// or a test can switch on, the one full-screen ad each may have on screen, and log lines
// of the flags of every request.
//
// Settings: ads_demo_latency (seconds, 0.5), ads_demo_fault (none, no_fill, load, show),
// ads_demo_video_seconds (5); what the ads show, in turn: ads_demo_advert_<n>_picture
// and ads_demo_advert_<n>_line for n from 1 (none: a blank ad).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdRequest.hpp"
#include "platform/ads/AdScreen.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace platform::ads {

class AdNetworks;

enum class DemoFault { None, NoFill, LoadFailure, ShowFailure };

class DemoNetwork {
 public:
  DemoNetwork(Engine& engine, AdNetworks& ads, std::string name);
  virtual ~DemoNetwork();

  void set_fault(DemoFault fault) { fault_ = fault; }
  DemoFault fault() const { return fault_; }
  double latency() const { return latency_; }
  // True while its full-screen ad is up.
  bool showing() const { return screen_ && !screen_->ended(); }
  AdScreen* screen() const { return showing() ? screen_.get() : nullptr; }

  // Called by AdNetworks.
  virtual void tick(double real_seconds);
  void on_object_removed(GameObject& object);

 protected:
  // fn runs after the latency (real seconds), from the service's own step.
  void after_latency(std::function<void()> fn);
  void log(const std::string& line);
  void log_request(const std::string& what, const AdRequest& request);
  // A failure to load as the fault says, or empty when the load succeeds.
  std::string load_failure() const;
  // Puts a full-screen ad up; false (and nothing shown) while another is up.
  bool open_screen(AdScreen::Content content, std::function<void(AdScreen::End)> on_end,
                   std::function<void()> on_click = {});
  double video_seconds() const { return video_seconds_; }
  // The next advert of the settings, in turn.
  AdScreen::Content next_content(AdScreen::Kind kind);

  Engine& engine_;
  AdNetworks& ads_;
  const std::string name_;

 private:
  struct Advert {
    std::string picture;
    std::string line;
  };
  struct Due {
    double at;
    std::function<void()> fn;
  };
  double now_ = 0;
  double latency_ = 0.5;
  double video_seconds_ = 5;
  DemoFault fault_ = DemoFault::None;
  std::vector<Advert> adverts_;
  size_t shown_ = 0;
  std::vector<Due> due_;
  std::unique_ptr<AdScreen> screen_;
  // Ended screens wait here until the next tick: one may end from inside its own call.
  std::vector<std::unique_ptr<AdScreen>> retired_;
};

DemoFault parse_demo_fault(const std::string& text);

}  // namespace platform::ads
