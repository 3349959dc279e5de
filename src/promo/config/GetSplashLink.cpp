#include "promo/config/GetSplashLink.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "promo/config/PropertyList.hpp"

std::string GetSplashLink::mainServerUrl;

std::vector<std::string> GetSplashLink::stored_keys() {
  std::vector<std::string> keys{"CanshowCustomPopup"};
  for (int n = 1; n <= 7; ++n) {
    keys.push_back("Game" + std::to_string(n) + "Url");
    keys.push_back("Image" + std::to_string(n) + "Url");
  }
  return keys;
}

bool store_all_or_none(platform::Engine& engine, const std::map<std::string, std::string>& map,
                       const std::vector<std::string>& keys) {
  for (const std::string& key : keys)
    if (!map.count(key)) {
      engine.log().info("configuration: the document has no '" + key + "'; nothing stored");
      return false;
    }
  platform::PrefValues document;
  for (const std::string& key : keys) document.emplace(key, map.at(key));
  // One write: a crash never leaves half of one document and half of the last.
  engine.preferences().set_all(document);
  return true;
}

void GetSplashLink::start() {
  if (!mainServerUrl.empty()) start_routine(GetUrl(mainServerUrl));
}

platform::Routine GetSplashLink::GetUrl(std::string url) {
  www = engine().system<platform::Http>().get(*this, url, platform::HttpLimits::document());
  co_await platform::until_done(www);
  if (!www->error.empty()) {
    engine().log().info("configuration: " + www->error);
    co_return;
  }
  auto parsed = manipulateXMLString(www->body);
  if (!parsed) {
    engine().log().info("configuration: the document does not parse; nothing stored");
    co_return;
  }
  ratingDictionary = *parsed;
  store_all_or_none(engine(), ratingDictionary, stored_keys());
}
