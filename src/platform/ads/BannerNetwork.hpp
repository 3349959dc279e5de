// The banner network: a banner view made from a unit id, a size and a screen position
// (load, hide, destroy) and interstitials made from a unit id (load, loaded?, show),
// each reporting loaded, failed (with a message), opened, closing, closed, left app.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.hpp"

namespace platform::ads {

enum class BannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };
enum class BannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class BannerEvent { Loaded, FailedToLoad, Opened, Closing, Closed, LeftApplication };
// The message is set for FailedToLoad only.
using BannerEventHandler = std::function<void(BannerEvent, const std::string& message)>;

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void set_handler(BannerEventHandler handler) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void set_handler(BannerEventHandler handler) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
};

class BannerNetwork {
 public:
  virtual ~BannerNetwork() = default;
  virtual std::unique_ptr<BannerView> make_banner(const std::string& unit_id, BannerSize size,
                                                  BannerPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> make_interstitial(const std::string& unit_id) = 0;
};

}  // namespace platform::ads
