/*
 * Starts the fetch of the promotion document and names the keys it must hold: one switch and seven
 * pairs, fifteen in all, so a single absent address refuses the document.
 */
#include "promo/config/GetSplashLink.hpp"

#include "platform/engine/Engine.hpp"

std::string GetSplashLink::mainServerUrl;

std::vector<std::string> GetSplashLink::stored_keys() {
  std::vector<std::string> keys{"CanshowCustomPopup"};
  for (int n = 1; n <= 7; ++n) {
    keys.push_back("Game" + std::to_string(n) + "Url");
    keys.push_back("Image" + std::to_string(n) + "Url");
  }
  return keys;
}

void GetSplashLink::start() {
  if (!mainServerUrl.empty()) start_routine(GetUrl(mainServerUrl));
}

platform::Routine GetSplashLink::GetUrl(std::string url) {
  return fetch_and_store(std::move(url), "configuration", stored_keys());
}
