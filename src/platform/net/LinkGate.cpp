/*
 * Carries a link request to the installed gate and from there to UrlOpener. OutsideLink::Open
 * hands the gate a setting key or an address; open_passed() is the last step, left for the gate's
 * subclass to call.
 */
#include "platform/net/LinkGate.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/net/UrlOpener.hpp"

namespace platform {

void LinkGate::open_link_setting(const std::string& key, std::function<void()> on_opened) {
  std::string url = engine_.settings().get_string(key);
  if (url.empty()) {
    engine_.log().warn("no address in the setting '" + key + "'; the link stays shut");
    return;
  }
  open_link(url, std::move(on_opened));
}

bool LinkGate::open_passed(const std::string& url, const std::function<void()>& on_opened) {
  auto* opener = engine_.try_system<UrlOpener>();
  if (!opener || !opener->open(url)) return false;
  if (on_opened) engine_.guard(nullptr, "link opened", on_opened);
  return true;
}

void OutsideLink::Open() {
  auto* gate = engine().try_system<LinkGate>();
  if (!gate) return;
  // A named setting wins over url, which is not tried even when the setting is empty.
  if (!setting.empty()) {
    gate->open_link_setting(setting);
  } else {
    gate->open_link(url);
  }
}

}  // namespace platform
