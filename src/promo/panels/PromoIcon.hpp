// What both promotion panels share: choosing the promoted game a slot shows (or the
// substitute, game 7, when that game is this one), fetching its icon, and opening its
// store page through the parental gate. An icon that does not arrive keeps the slot's
// current picture, or the last good icon of that address kept from an earlier run.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/core/Background.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/net/Http.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"
#include "platform/ui/UiImage.hpp"

class PromoIcon : public platform::Behaviour {
 public:
  // The slot's image.
  platform::ComponentRef<platform::UiImage> render;
  bool same = false;

  // The configuration switch: true when the stored "CanshowCustomPopup" is "YES".
  static bool allowed(platform::Engine& engine);
  // The stored "Game" n "Url" / "Image" n "Url".
  static std::string stored(platform::Engine& engine, const char* what, int n);

 protected:
  // Sets `same` for game n and fetches its icon (or game 7's).
  void show_game(int n, bool log_same);
  // Opens game n's store page, or game 7's when `same`.
  void open_game(int n);
  platform::Routine downloadImg(std::string url);

 private:
  // An icon needs no more; a bigger one would take longer than a frame to decode.
  static constexpr int kMaxIconSide = 512;
  bool show_verified(platform::RuntimePictures::Check why, const std::string& bytes, const std::string& url);
  std::shared_ptr<const platform::HttpResponse> www_;
  std::set<std::string> warned_;
};
