/*
 * Rides along with a headless run by hooking the driver's after-frame callback. After a frame it
 * pictures the ad on screen, checks the banner against the touchable controls, and taps a visible
 * close control. closed_ links the hook to meet_menu_ad, which runs the driver and sees from the
 * count that the hook has closed an ad meanwhile. Without the demo backend no hook is set.
 */
#include "game/autoplay/AdPlay.hpp"

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiImage.hpp"
#include "promo/ShowAds.hpp"

namespace {

// A missing object and an inactive one both give null, so callers need one test only.
platform::GameObject* shown(platform::Engine& e, const char* name) {
  platform::GameObject* o = e.scene().try_find(name);
  return o && o->active_in_hierarchy() ? o : nullptr;
}

}  // namespace

// The earlier callback is kept, called first in after_frame, and put back by the destructor. The
// hook captures this, so the closer has to be destroyed before the driver it was given.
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
  // If the tap below runs frames of its own, the hook is entered again; busy_ lets such a nested
  // call do no more than the previous callback.
  busy_ = true;
  platform::Engine& e = play_.driver.engine();
  auto once = [&](const std::string& name) {
    // insert reports true just for a new name, so a later ad of the same kind gives no second
    // picture.
    if (shot_.insert(name).second) play_.shot(name);
  };
  if (shown(e, "AdScreen")) once(shown(e, "AdProgress") ? "ad_video" : "ad_interstitial");
  check_banner();
  if (platform::GameObject* close = shown(e, "AdClose")) {
    once("ad_closable");
    play_.driver.tap(play_.driver.point_of(close->name()));
    ++closed_;
    e.log().info("autoplay: closed an ad");
  }
  busy_ = false;
}

bool AdCloser::meet_menu_ad() {
  if (!demo_) return true;
  platform::Engine& e = play_.driver.engine();
  // Counted from here, since the hook may open and close the whole ad inside run_until, leaving no
  // AdScreen to see afterwards.
  const int before = closed_;
  // The first menu ad waits its delay, then comes if a network has one to show.
  play_.driver.run_until([&] { return closed_ > before || shown(e, "AdScreen"); }, 6);
  // Closed by the child, or gone by itself when the network fails half way.
  if (!play_.driver.run_until([&] { return !shown(e, "AdScreen"); }, 10)) return false;
  play_.driver.frames(30);
  if (shown(e, "AdBanner")) play_.shot("ad_banner");
  return true;
}

void AdCloser::check_banner() {
  platform::Engine& e = play_.driver.engine();
  platform::GameObject* banner = shown(e, "AdBanner");
  // Under a full-screen ad or the grown-ups' corner nothing of the game is touchable.
  platform::GameObject* canvas = shown(e, "Canvas");
  const bool corner = (canvas && canvas->get<ShowAds>()) || shown(e, "GrownUpsPanel");
  if (!banner || corner || shown(e, "AdScreen") || shown(e, "ParentalGate")) return;
  auto* image = banner->get<platform::UiImage>();
  if (!image) return;
  const platform::Rect strip = platform::ui_frame::box(*banner, image->size);
  // A control to touch stands still and belongs to the scene: a copy the game makes
  // (a chosen picture jumping into the hall) is none.
  std::map<std::string, platform::Vec3> seen;
  // Warns when a control is found under the strip in two checks running, at most 1e-4 apart. One
  // sliding by 0.01 a frame is recorded in seen but not reported until it rests.
  auto note = [&](const platform::GameObject& o) {
    if (o.name().ends_with("(Clone)")) return;
    const std::string key = e.current_scene_name() + "/" + o.path();
    seen[key] = o.position();
    auto before = still_.find(key);
    if (before == still_.end() || platform::distance(before->second, o.position()) > 1e-4f) return;
    if (covered_.insert(key).second)
      e.log().warn("autoplay: the banner covers " + o.path() + " in " + e.current_scene_name());
  };
  for (auto* tap : e.scene().live_components<platform::TapButton>()) {
    auto* collider = tap->object().get<platform::BoxCollider>();
    if (!collider || !collider->live()) continue;
    const platform::Rect world = collider->world_rect();
    const platform::Rect frame{platform::ui_frame::from_world(e, world.min),
                               platform::ui_frame::from_world(e, world.max)};
    if (frame.overlaps(strip)) note(tap->object());
  }
  for (auto* button : e.scene().live_components<platform::UiButton>()) {
    platform::GameObject& o = button->object();
    if (&o == banner || o.is_descendant_of(*banner)) continue;
    platform::Vec2 size = button->size;
    // A button without a size of its own is measured by its image.
    if (size.x <= 0 || size.y <= 0)
      if (auto* im = o.get<platform::UiImage>()) size = im->size;
    if (platform::ui_frame::box(o, size).overlaps(strip)) note(o);
  }
  // Replaced as a whole, so a control that left the strip has to be seen at rest there anew.
  still_ = std::move(seen);
}
