/*
 * Picks the rating document's address, the scene's own before the setting, and requires the single
 * key "CanRate" of it.
 */
#include "promo/config/Rating.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"

void Rating::start() {
  std::string url = serverUrl.empty() ? engine().settings().get_string("rating_config_url") : serverUrl;
  if (!url.empty()) start_routine(startRatting(url));
}

platform::Routine Rating::startRatting(std::string url) {
  return fetch_and_store(std::move(url), "rating configuration", {"CanRate"});
}
