// The autoplay's way with ads: with the demo networks it closes every full-screen ad
// as a child would (a tap on the close control once it shows, after a video has run),
// saving a picture of the first interstitial, video and banner it meets. With the none
// networks it does nothing, so the game plays exactly as without ads.
#pragma once
#include <functional>
#include <set>
#include <string>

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
  // In the menu: waits for the first main-menu ad and sees it closed (demo only).
  bool meet_menu_ad();

 private:
  void after_frame();

  PlayContext& play_;
  std::function<void()> previous_;
  bool demo_ = false;
  bool busy_ = false;
  int closed_ = 0;
  std::set<std::string> shot_;
};
