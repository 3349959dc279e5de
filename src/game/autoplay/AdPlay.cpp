#include "game/autoplay/AdPlay.hpp"

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace {

platform::GameObject* shown(platform::Engine& e, const char* name) {
  platform::GameObject* o = e.scene().try_find(name);
  return o && o->active_in_hierarchy() ? o : nullptr;
}

}  // namespace

AdCloser::AdCloser(PlayContext& play) : play_(play), previous_(play.driver.after_frame()) {
  auto* ads = play.driver.engine().try_system<platform::ads::AdNetworks>();
  demo_ = ads && ads->backend() == "demo";
  if (!demo_) return;
  play.driver.set_after_frame([this] { after_frame(); });
}

AdCloser::~AdCloser() {
  if (demo_) play_.driver.set_after_frame(previous_);
}

void AdCloser::after_frame() {
  if (previous_) previous_();
  if (busy_) return;
  busy_ = true;
  platform::Engine& e = play_.driver.engine();
  auto once = [&](const std::string& name) {
    if (shot_.insert(name).second) play_.shot(name);
  };
  if (shown(e, "AdScreen")) once(shown(e, "AdProgress") ? "ad_video" : "ad_interstitial");
  if (platform::GameObject* close = shown(e, "AdClose")) {
    play_.driver.tap(play_.driver.point_of(close->name()));
    ++closed_;
    e.log().info("autoplay: closed an ad");
  }
  busy_ = false;
}

bool AdCloser::meet_menu_ad() {
  if (!demo_) return true;
  const int before = closed_;
  // The first menu ad waits its delay, then the network's latency.
  if (!play_.driver.run_until([&] { return closed_ > before; }, 12)) return false;
  play_.driver.frames(30);
  if (shown(play_.driver.engine(), "AdBanner")) play_.shot("ad_banner");
  return true;
}
