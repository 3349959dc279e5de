#include "platform/ads/DemoNetwork.hpp"

#include <cstdlib>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"

namespace platform::ads {

namespace {

// Takes the text only when all of it is a number in [0, 3600): "2.5" gives 2.5, while "2s", "-1"
// and "3600" give the fallback. The negated range test also turns away NaN, which fails both
// comparisons.
double seconds_setting(const Settings& s, const std::string& key, double fallback) {
  const std::string text = s.get_string(key);
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  return text.empty() || *end != '\0' || !(v >= 0 && v < 3600) ? fallback : v;
}

}  // namespace

AdScreen::Content DemoNetwork::next_content(AdScreen::Kind kind) {
  AdScreen::Content content;
  content.kind = kind;
  if (!adverts_.empty()) {
    const Advert& a = adverts_[shown_++ % adverts_.size()];
    content.picture = Picture{a.picture};
    content.line = a.line;
  }
  return content;
}

// An unrecognised name means no fault, so ads then load and show as usual.
DemoFault parse_demo_fault(const std::string& text) {
  if (text == "no_fill") return DemoFault::NoFill;
  if (text == "load") return DemoFault::LoadFailure;
  if (text == "show") return DemoFault::ShowFailure;
  return DemoFault::None;
}

DemoNetwork::DemoNetwork(Engine& engine, AdNetworks& ads, std::string name)
    : engine_(engine), ads_(ads), name_(std::move(name)) {
  const Settings& s = engine.settings();
  latency_ = seconds_setting(s, "ads_demo_latency", 0.5);
  video_seconds_ = seconds_setting(s, "ads_demo_video_seconds", 5.0);
  fault_ = parse_demo_fault(s.get_string("ads_demo_fault", "none"));
  // What the ads show is the game's: ads_demo_advert_<n>_picture and _line, from 1 on.
  for (int n = 1;; ++n) {
    const std::string key = "ads_demo_advert_" + std::to_string(n);
    if (!s.has(key + "_picture") && !s.has(key + "_line")) break;
    adverts_.push_back({s.get_string(key + "_picture"), s.get_string(key + "_line")});
  }
}

DemoNetwork::~DemoNetwork() = default;

// The due time is fixed now, so a later set_latency does not move calls already queued.
void DemoNetwork::after_latency(std::function<void()> fn) { due_.push_back({now_ + latency_, std::move(fn)}); }

void DemoNetwork::tick(double real_seconds) {
  now_ += real_seconds;
  // Emptied before the screen is stepped, so a screen that ends in this tick lives until the next.
  retired_.clear();
  if (screen_) {
    screen_->tick(real_seconds);
    if (screen_->ended()) retired_.push_back(std::move(screen_));
  }
  // In order of asking; a call may ask for more.
  for (size_t i = 0; i < due_.size();) {
    if (due_[i].at > now_) {
      ++i;
      continue;
    }
    // Moved out and erased before it runs, because fn may queue more and reallocate due_. The
    // index stays, as the next entry has slid into its place.
    std::function<void()> fn = std::move(due_[i].fn);
    due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
    engine_.guard(nullptr, "demo ads " + name_, fn);
  }
}

void DemoNetwork::on_object_removed(GameObject& object) {
  if (screen_) screen_->object_removed(object);
}

void DemoNetwork::log(const std::string& line) { engine_.log().info("demo ads: " + name_ + " " + line); }

void DemoNetwork::log_request(const std::string& what, const AdRequest& request) {
  log(what + " request: " + request.describe());
}

std::string DemoNetwork::load_failure() const {
  switch (fault_) {
    case DemoFault::NoFill: return "no fill";
    case DemoFault::LoadFailure: return "load failed (network error)";
    default: return "";
  }
}

bool DemoNetwork::open_screen(AdScreen::Content content, std::function<void(AdScreen::End)> on_end,
                              std::function<void()> on_click) {
  if (showing()) {
    log("is already showing an ad");
    return false;
  }
  // An ended screen may still be inside its own call, so it is set aside before screen_ is
  // replaced.
  if (screen_) retired_.push_back(std::move(screen_));
  content.network = name_;
  content.video_seconds = content.kind == AdScreen::Kind::Video ? video_seconds_ : 0;
  // With a show fault the screen still opens and the result is true; the failure is left to the
  // screen.
  content.fail_half_way = fault_ == DemoFault::ShowFailure;
  screen_ = std::make_unique<AdScreen>(engine_, ads_, std::move(content), std::move(on_end), std::move(on_click));
  return true;
}

}  // namespace platform::ads
