#include "promo/panels/PromoIcon.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "promo/AdsIds.hpp"
#include "promo/panels/IconCache.hpp"

bool PromoIcon::allowed(platform::Engine& engine) { return engine.preferences().get_string("CanshowCustomPopup") == "YES"; }

std::string PromoIcon::stored(platform::Engine& engine, const char* what, int n) {
  return engine.preferences().get_string(std::string(what) + std::to_string(n) + "Url");
}

void PromoIcon::show_game(int n, bool log_same) {
  same = false;
  if (stored(engine(), "Game", n) == AdsIds::appId) {
    same = true;
    if (log_same) {
      engine().log().info("Caught Same");
      engine().log().info("Get Image 7");
    }
  }
  start_routine(downloadImg(same ? stored(engine(), "Image", 7) : stored(engine(), "Image", n)));
}

void PromoIcon::open_game(int n) {
  engine().system<platform::LinkGate>().open_link(same ? stored(engine(), "Game", 7) : stored(engine(), "Game", n));
}

bool PromoIcon::show_bytes(const std::string& bytes, const std::string& url) {
  platform::RuntimePictures::Check why;
  std::string id = engine().system<platform::RuntimePictures>().put("promo/" + object().path(), bytes, &why);
  if (id.empty()) {
    if (warned_.insert(url).second)
      engine().log().info(std::string("promotion icon ") + url + ": " + platform::RuntimePictures::describe(why));
    return false;
  }
  render->override_picture = platform::Picture{id};
  return true;
}

platform::Routine PromoIcon::downloadImg(std::string url) {
  IconCache cache(engine());
  if (url.empty()) co_return;
  www_ = engine().system<platform::Http>().get(*this, url, platform::HttpLimits::image());
  co_await platform::until_done(www_);
  if (www_->error.empty() && show_bytes(www_->body, url)) {
    cache.keep(url, www_->body);
    co_return;
  }
  if (!www_->error.empty() && warned_.insert(url).second)
    engine().log().info("promotion icon " + url + ": " + www_->error);
  // Offline or a bad answer: the last good icon of this address, else what is shown.
  if (auto kept = cache.find(url)) show_bytes(*kept, url);
}
