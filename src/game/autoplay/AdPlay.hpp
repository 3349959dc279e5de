// The autoplay's way with ads: with the demo networks it closes every full-screen ad
// as a child would (a tap on the close control once it shows, after a video has run),
// saving a picture of the first interstitial, video and banner it meets, and notes
// every control a child must touch that the banner covers. With the none networks it
// does nothing, so the game plays exactly as without ads.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/Math.hpp"
#include "shell/autoplay/PlayContext.hpp"

class AdCloser {
 public:
  explicit AdCloser(PlayContext& play);
  ~AdCloser();
  AdCloser(const AdCloser&) = delete;
  AdCloser& operator=(const AdCloser&) = delete;

  bool demo() const { return demo_; }
  // Ads closed so far.
  int closed() const { return closed_; }
  // In the menu: waits for the first main-menu ad, if one comes, until it is gone
  // (demo only); false when it never goes.
  bool meet_menu_ad();

 private:
  void after_frame();
  void check_banner();

  PlayContext& play_;
  std::function<void()> previous_;
  bool demo_ = false;
  bool busy_ = false;
  int closed_ = 0;
  std::set<std::string> shot_;
  // Touchable controls the banner covered ("scene/object"), each warned about once.
  std::set<std::string> covered_;
  // Where each control under the banner was in the frame before.
  std::map<std::string, platform::Vec3> still_;
};
