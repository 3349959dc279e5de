/*
 * Fetches a document when the scene starts and stores one switch from it, through the same parser
 * and all-or-none step as the promotion document. A fetch or parse error ends the routine early
 * and leaves the stored value as it was.
 */
#include "promo/config/Rating.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "promo/config/GetSplashLink.hpp"
#include "promo/config/PropertyList.hpp"

void Rating::start() {
  std::string url = serverUrl.empty() ? engine().settings().get_string("rating_config_url") : serverUrl;
  if (!url.empty()) start_routine(startRatting(url));
}

platform::Routine Rating::startRatting(std::string url) {
  www = engine().system<platform::Http>().get(*this, url, platform::HttpLimits::document());
  co_await platform::until_done(www);
  if (!www->error.empty()) {
    engine().log().info("rating configuration: " + www->error);
    co_return;
  }
  auto parsed = manipulateXMLString(www->body);
  if (!parsed) {
    engine().log().info("rating configuration: the document does not parse; nothing stored");
    co_return;
  }
  ratingDictionary = *parsed;
  // Other entries of the document stay in ratingDictionary and do not reach the preferences.
  store_all_or_none(engine(), ratingDictionary, {"CanRate"});
}
