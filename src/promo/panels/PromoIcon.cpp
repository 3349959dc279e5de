#include "promo/panels/PromoIcon.hpp"

#include "platform/core/Background.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "promo/AdsIds.hpp"
#include "promo/panels/IconCache.hpp"

bool PromoIcon::allowed(platform::Engine& engine) {
  return engine.preferences().get_string("CanshowCustomPopup") == "YES";
}

// Builds the key from its parts: "Game" and 3 read "Game3Url".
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

bool PromoIcon::show_verified(platform::RuntimePictures::Check why, const std::string& bytes, const std::string& url) {
  if (why != platform::RuntimePictures::Check::Ok) {
    if (warned_.insert(url).second)
      engine().log().info(std::string("promotion icon ") + url + ": " + platform::RuntimePictures::describe(why));
    return false;
  }
  int width = 0, height = 0;
  platform::RuntimePictures::check(bytes, &width, &height);
  if (width > kMaxIconSide || height > kMaxIconSide) {
    if (warned_.insert(url).second) engine().log().info("promotion icon " + url + ": larger than an icon needs");
    return false;
  }
  render->override_picture =
      platform::Picture{engine().system<platform::RuntimePictures>().put_verified("promo/" + object().path(), bytes)};
  return true;
}

platform::Routine PromoIcon::downloadImg(std::string url) {
  IconCache cache(engine());
  if (url.empty()) co_return;
  www_ = engine().system<platform::Http>().get(*this, url, platform::HttpLimits::image());
  co_await platform::until_done(www_);
  const platform::RuntimePictures* pictures = &engine().system<platform::RuntimePictures>();
  using Check = platform::RuntimePictures::Check;
  // The checks inflate and decode the picture: off the game thread, so no frame waits.
  auto verified = [pictures](std::string bytes) {
    return std::make_shared<platform::Background<Check>>(
        [pictures, bytes = std::move(bytes)] { return pictures->verify(bytes); });
  };
  if (www_->error.empty()) {
    auto job = verified(www_->body);
    // Polled, not a captured predicate: a co_await temporary holding the job was
    // destroyed twice by this compiler (ASan: use after free).
    while (!job->ready()) co_await platform::next_frame();
    if (show_verified(job->result(), www_->body, url)) {
      // A durable write waits for the disk: off the game thread, and no scene change
      // waits for it either (the file is replaced whole or not at all).
      platform::run_detached([cache, url, bytes = www_->body] { cache.keep(url, bytes); });
      co_return;
    }
  } else if (warned_.insert(url).second) {
    engine().log().info("promotion icon " + url + ": " + www_->error);
  }
  // Offline or a bad answer: the last good icon of this address, else what is shown.
  if (auto kept = cache.find(url)) {
    auto job = verified(*kept);
    while (!job->ready()) co_await platform::next_frame();
    show_verified(job->result(), *kept, url);
  }
}
