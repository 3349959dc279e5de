/*
 * Lets an address out of the game only if its scheme is on a short list. open() runs the static
 * check first, so a refused address reaches neither the record nor the launcher.
 */
#include "platform/net/UrlOpener.hpp"

#include <cctype>

#include "platform/engine/Engine.hpp"

namespace platform {

UrlOpener::UrlOpener(Engine& engine, std::unique_ptr<UrlLauncher> launcher)
    : engine_(engine), launcher_(launcher ? std::move(launcher) : std::make_unique<RecordingUrlLauncher>()) {}

bool UrlOpener::allowed(std::string_view url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // Never part of an address; a launcher could read them as separators.
    if (u < 0x20 || u == 0x7f) return false;
  }
  const auto sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return false;
  std::string scheme;
  for (char c : url.substr(0, sep)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view rest = url.substr(sep + 3);
  if (scheme == "http" || scheme == "https") return !rest.empty() && rest.front() != '/';
  if (scheme == "market" || scheme == "itms-apps") return !rest.empty();
  return false;
}

bool UrlOpener::open(const std::string& url) {
  if (!allowed(url)) {
    engine_.log().warn("UrlOpener: refused to open '" + url +
                       "': only http, https and store (market://, itms-apps://) addresses open");
    return false;
  }
  // Recorded before the launch, so an address the system fails to open is listed too.
  opened_.push_back(url);
  if (!launcher_->launch(url)) {
    engine_.log().warn("UrlOpener: the system could not open '" + url + "'");
    return false;
  }
  engine_.log().info("opened link " + url);
  return true;
}

}  // namespace platform
