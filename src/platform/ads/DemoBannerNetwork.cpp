#include "platform/ads/DemoBannerNetwork.hpp"

#include <algorithm>

#include "platform/ads/AdBannerPart.hpp"
#include "platform/ads/AdControl.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/scene/Fragment.hpp"
#include "platform/ui/UiImage.hpp"

namespace platform::ads {

namespace {

// 64 dp make one scene unit, so a 320 by 50 banner is 5 by about 0.78 units.
constexpr float kUnitsPerDp = 1.0f / 64.0f;
constexpr float kFrameWidth = 12, kFrameHeight = 8;

// Calls from the network after the latency reach a view or interstitial only while it lives.
using Alive = std::shared_ptr<bool>;

class DemoBannerView : public BannerView {
 public:
  DemoBannerView(DemoBannerNetwork& net, BannerSize size, BannerPosition position)
      : net_(net), size_(size), position_(position) {}
  ~DemoBannerView() override { remove_strip(); }

  void set_handler(BannerEventHandler handler) override { handler_ = std::move(handler); }
  void load(const AdRequest& request) override {
    net_.request_logged("banner", request);
    std::weak_ptr<bool> alive = alive_;
    net_.after([this, alive] {
      if (alive.expired() || destroyed_) return;
      std::string failure = net_.failure();
      if (!failure.empty()) {
        send(BannerEvent::FailedToLoad, failure);
        return;
      }
      if (!build_strip()) {
        send(BannerEvent::FailedToLoad, "the strip's screen did not load");
        return;
      }
      send(BannerEvent::Loaded, "");
    });
  }
  void hide() override {
    if (GameObject* o = strip()) o->set_active(false);
  }
  void destroy() override {
    destroyed_ = true;
    remove_strip();
  }

 private:
  GameObject* strip() const { return net_.engine().scene().get(strip_); }
  void remove_strip() {
    if (GameObject* o = strip()) net_.engine().scene().remove(*o);
    if (net_.strip == strip_) net_.strip = {};
    strip_ = {};
  }
  void send(BannerEvent e, const std::string& message) {
    if (handler_) handler_(e, message);
  }
  bool build_strip() {
    remove_strip();
    if (GameObject* other = net_.engine().scene().get(net_.strip)) net_.engine().scene().remove(*other);
    Scene& scene = net_.engine().scene();
    GameObject* loaded = load_fragment_root(net_.engine(), DemoBannerNetwork::kStripScreen, "AdBanner");
    if (!loaded) {
      net_.engine().log().warn(std::string("demo ads: the banner ") + DemoBannerNetwork::kStripScreen +
                               " did not load");
      return false;
    }
    GameObject& root = *loaded;
    scene.make_persistent(root);
    strip_ = root.id();
    net_.strip = strip_;
    net_.strip_size = size_;
    net_.strip_position = position_;
    std::weak_ptr<bool> alive = alive_;
    AdControl* control = root.get<AdControl>();
    if (!control) control = &root.add<AdControl>();
    control->action = [this, alive] {
      if (alive.expired()) return;
      // A tap on the banner leaves the game only past the parental gate.
      auto* gate = net_.engine().try_system<LinkGate>();
      if (!gate) return;
      gate->open_link(net_.engine().settings().get_string("ads_demo_link_url"), [this, alive] {
        if (alive.expired()) return;
        send(BannerEvent::Opened, "");
        send(BannerEvent::LeftApplication, "");
      });
    };
    net_.place_strip();
    return true;
  }

  DemoBannerNetwork& net_;
  BannerSize size_;
  BannerPosition position_;
  BannerEventHandler handler_;
  ObjectId strip_;
  bool destroyed_ = false;
  Alive alive_ = std::make_shared<bool>(true);
};

// An interstitial that is loaded, shown once, and must then be loaded again. loaded_ is set by a
// successful answer and cleared when a card really opens; a failed load leaves it as it was.
class DemoInterstitial : public InterstitialAd {
 public:
  explicit DemoInterstitial(DemoBannerNetwork& net) : net_(net) {}

  void set_handler(BannerEventHandler handler) override { handler_ = std::move(handler); }
  void load(const AdRequest& request) override {
    net_.request_logged("interstitial", request);
    std::weak_ptr<bool> alive = alive_;
    net_.after([this, alive] {
      if (alive.expired()) return;
      std::string failure = net_.failure();
      if (!failure.empty()) {
        send(BannerEvent::FailedToLoad, failure);
        return;
      }
      loaded_ = true;
      send(BannerEvent::Loaded, "");
    });
  }
  bool is_loaded() const override { return loaded_; }
  void show() override {
    if (!loaded_) return;
    std::weak_ptr<bool> alive = alive_;
    // However the card ends, even by failure, the handler gets Closing and then Closed. The second
    // callback runs for "learn more", once the parental gate has let it through.
    const bool shown = net_.open_card(
        [this, alive](AdScreen::End) {
          if (alive.expired()) return;
          send(BannerEvent::Closing, "");
          send(BannerEvent::Closed, "");
        },
        [this, alive] {
          if (!alive.expired()) send(BannerEvent::LeftApplication, "");
        });
    // The loaded ad is kept when no card could open, so show can be tried again.
    if (!shown) return;
    // One show per load, as with a real interstitial.
    loaded_ = false;
    send(BannerEvent::Opened, "");
  }

 private:
  void send(BannerEvent e, const std::string& message) {
    if (handler_) handler_(e, message);
  }

  DemoBannerNetwork& net_;
  BannerEventHandler handler_;
  bool loaded_ = false;
  Alive alive_ = std::make_shared<bool>(true);
};

}  // namespace

Vec2 banner_box(BannerSize size, float visible_width) {
  auto dp = [](float w, float h) { return Vec2{w * kUnitsPerDp, h * kUnitsPerDp}; };
  switch (size) {
    case BannerSize::SmartBanner: return {visible_width, 50 * kUnitsPerDp};
    case BannerSize::MediumRectangle: return dp(300, 250);
    case BannerSize::IABBanner: return dp(468, 60);
    case BannerSize::Leaderboard: return dp(728, 90);
    case BannerSize::Banner:
    default: return dp(320, 50);
  }
}

std::unique_ptr<BannerView> DemoBannerNetwork::make_banner(const std::string& unit_id, BannerSize size,
                                                           BannerPosition position) {
  log(std::string("banner view made") + (unit_id.empty() ? " without a unit id" : ""));
  return std::make_unique<DemoBannerView>(*this, size, position);
}

std::unique_ptr<InterstitialAd> DemoBannerNetwork::make_interstitial(const std::string& unit_id) {
  log(std::string("interstitial made") + (unit_id.empty() ? " without a unit id" : ""));
  return std::make_unique<DemoInterstitial>(*this);
}

void DemoBannerNetwork::tick(double real_seconds) {
  DemoNetwork::tick(real_seconds);
  // Repeated every tick so that the strip follows a change of the window's shape.
  place_strip();
}

void DemoBannerNetwork::place_strip() {
  GameObject* o = engine_.scene().get(strip);
  if (!o) return;
  // The screen shows the 3:2 frame and, on a taller or wider screen, bands beside it.
  float aspect = kFrameWidth / kFrameHeight;
  if (auto* render = engine_.try_system<RenderSystem>()) aspect = render->aspect();
  const float width = std::max(kFrameWidth, kFrameHeight * aspect);
  const float height = std::max(kFrameHeight, kFrameWidth / aspect);
  const Vec2 box = banner_box(strip_size, width);
  if (auto* im = o->get<UiImage>()) im->size = box;
  for (GameObject* part : o->children())
    if (auto* p = part->get<AdBannerPart>()) p->fit(box);
  const bool top = strip_position == BannerPosition::Top || strip_position == BannerPosition::TopLeft ||
                   strip_position == BannerPosition::TopRight;
  // At the screen's edge: wholly in the band beside the frame where the band is as
  // high as the banner, so it covers nothing of the game; else as little as it can.
  float y = height / 2 - box.y / 2;
  if (!top) y = -y;
  float x = 0;
  if (strip_position == BannerPosition::TopLeft || strip_position == BannerPosition::BottomLeft)
    x = -width / 2 + box.x / 2;
  if (strip_position == BannerPosition::TopRight || strip_position == BannerPosition::BottomRight)
    x = width / 2 - box.x / 2;
  if (strip_position == BannerPosition::Center) y = 0;
  o->set_local_position({x, y, 0});
}

}  // namespace platform::ads
