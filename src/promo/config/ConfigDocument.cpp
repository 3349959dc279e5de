/*
 * Downloads a document, splits it into a map and copies the wanted keys into the preference store
 * in one go. fetch_and_store() is a coroutine that ends with a log line when the download or the
 * parsing fails; store_all_or_none() checks every key before it writes any.
 */
#include "promo/config/ConfigDocument.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "promo/config/PropertyList.hpp"

namespace {

bool has_control_character(const std::string& value) {
  for (char c : value) {
    // Without the cast, bytes from 0x80 up, as in UTF-8 text, would be negative where char is
    // signed and count as below 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return true;
  }
  return false;
}

}  // namespace

bool store_all_or_none(platform::Engine& engine, const std::map<std::string, std::string>& map,
                       const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    auto it = map.find(key);
    // The order matters: it->second may be read only once the key is known to exist. A value of
    // exactly kMaxValue bytes still passes.
    const char* refused = it == map.end()                                 ? "is missing"
                          : has_control_character(it->second)             ? "holds a control character"
                          : it->second.size() > ConfigDocument::kMaxValue ? "is longer than an address needs"
                                                                          : nullptr;
    if (refused) {
      engine.log().info("configuration: '" + key + "' " + refused + "; nothing stored");
      return false;
    }
  }
  platform::PrefValues document;
  for (const std::string& key : keys) document.emplace(key, map.at(key));
  // One write: a crash never leaves half of one document and half of the last.
  engine.preferences().set_all(document);
  return true;
}

// The parameters are taken by value because the coroutine uses them after its wait, when a
// caller's references could dangle.
platform::Routine ConfigDocument::fetch_and_store(std::string url, std::string what, std::vector<std::string> keys) {
  www = engine().system<platform::Http>().get(*this, url, platform::HttpLimits::document());
  co_await platform::until_done(www);
  if (!www->error.empty()) {
    engine().log().info(what + ": " + www->error);
    co_return;
  }
  auto parsed = manipulateXMLString(www->body);
  if (!parsed) {
    engine().log().info(what + ": the document does not parse; nothing stored");
    co_return;
  }
  ratingDictionary = *parsed;
  store_all_or_none(engine(), ratingDictionary, keys);
}
