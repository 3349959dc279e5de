#include "platform/ads/AdScreen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdControl.hpp"
#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"

namespace platform::ads {

namespace {

const Color kInk{0.23f, 0.2f, 0.33f, 1.0f};  // the art's outline colour
constexpr float kTrackWidth = 6.2f;
constexpr float kTrackX = -0.9f;  // the skip control sits to its right
constexpr float kTrackY = -2.55f;
constexpr float kPictureTravel = 2.6f;  // the video's picture rides to and fro this far

UiImage& image(GameObject& o, const char* picture, Vec2 size) {
  UiImage& im = o.add<UiImage>();
  im.picture = Picture{picture};
  im.size = size;
  return im;
}

void text(GameObject& o, std::string line, float size, Vec2 box, Color color = kInk) {
  UiText& t = o.add<UiText>();
  t.text = std::move(line);
  t.size = size;
  t.color = color;
  t.box = box;
}

}  // namespace

AdScreen::AdScreen(Engine& engine, AdNetworks& ads, Content content, std::function<void(End)> on_end,
                   std::function<void()> on_click)
    : engine_(engine), ads_(ads), content_(std::move(content)), on_end_(std::move(on_end)), on_click_(std::move(on_click)) {
  ads_.hold_game();
  build();
  engine_.log().info("demo ads: " + content_.network + " shows a full-screen ad");
}

AdScreen::~AdScreen() {
  if (ended_) return;
  // Gone without an end (the network was replaced): take nothing with it.
  ended_ = true;
  ads_.release_game();
  if (GameObject* o = engine_.scene().get(root_)) engine_.scene().remove(*o);
}

void AdScreen::build() {
  Scene& scene = engine_.scene();
  GameObject& root = scene.create("AdScreen");
  root_ = root.id();
  // Above the scene and across its loads (the map asks for a station as it shows one).
  scene.make_persistent(root);

  auto control = [&](const char* name, Vec3 at, const char* picture, Vec2 size, Action action) -> GameObject& {
    GameObject& b = scene.create(name, &root);
    b.set_local_position(at);
    image(b, picture, size);
    b.add<AdControl>().action = [this, action] { act(action); };
    UiButton& button = b.add<UiButton>();
    button.on_click.target = ObjectRef(b);
    button.on_click.op = "Press";
    return b;
  };

  GameObject& shade = scene.create("AdShade", &root);
  UiImage& dim = image(shade, "art/black", {40, 30});
  dim.color.a = 0.8f;
  dim.blocks_pointer = true;

  const bool video = content_.kind == Kind::Video;
  image(scene.create("AdPanel", &root), video ? "art/ad_video" : "art/ad_card", {10, 6.6f});
  GameObject& badge = scene.create("AdBadge", &root);
  badge.set_local_position({-4.3f, 2.75f, 0});
  image(badge, "art/ad_badge", {0.9f, 0.55f});
  text(badge, "Ad", 0.34f, {0.9f, 0.5f}, Color{1, 1, 1, 1});

  GameObject& title = scene.create("AdTitle", &root);
  title.set_local_position({video ? 0.0f : 1.7f, video ? 2.68f : 1.6f, 0});
  text(title, content_.title, video ? 0.5f : 0.6f, {5.6f, 0.7f});
  if (!content_.line.empty()) {
    GameObject& line = scene.create("AdLine", &root);
    line.set_local_position({video ? 0.0f : 1.7f, video ? 1.6f : 0.75f, 0});
    text(line, content_.line, 0.36f, {4.6f, 0.5f});
  }
  GameObject& picture = scene.create("AdPicture", &root);
  picture.set_local_position({video ? 0.0f : -2.5f, video ? -0.45f : 0.0f, 0});
  image(picture, content_.picture.empty() ? "art/station_train" : content_.picture.id.c_str(),
        video ? Vec2{2.8f, 2.8f} : Vec2{3.6f, 3.6f});

  if (video) {
    GameObject& track = scene.create("AdTrack", &root);
    track.set_local_position({kTrackX, kTrackY, 0});
    image(track, "art/ad_track", {kTrackWidth, 0.4f});
    GameObject& fill = scene.create("AdProgress", &root);
    image(fill, "art/ad_fill", {kTrackWidth, 0.4f});
    control("AdSkip", {3.35f, -2.55f, 0}, "art/ad_button", {2.0f, 0.8f}, Action::Skip).set_active(false);
    text(*scene.find_any("AdSkip"), "Skip", 0.4f, {2.0f, 0.6f});
  } else {
    GameObject& more = control("AdLearnMore", {1.7f, -1.5f, 0}, "art/ad_button", {3.4f, 1.0f}, Action::LearnMore);
    text(more, "Learn more", 0.42f, {3.2f, 0.6f});
  }
  control("AdClose", {4.45f, 2.75f, 0}, "art/ad_close", {0.95f, 0.95f}, Action::Close).set_active(false);
  GameObject& wait = scene.create("AdWait", &root);
  wait.set_local_position({4.45f, 2.75f, 0});
  text(wait, std::to_string(static_cast<int>(std::ceil(kCloseAfter))), 0.45f, {0.9f, 0.6f});
  tick(0);
}

GameObject* AdScreen::part(const char* name) const {
  GameObject* root = engine_.scene().get(root_);
  return root ? root->find_child(name) : nullptr;
}

double AdScreen::progress() const {
  if (content_.kind != Kind::Video || content_.video_seconds <= 0) return 1;
  return std::clamp(elapsed_ / content_.video_seconds, 0.0, 1.0);
}

void AdScreen::tick(double real_seconds) {
  if (ended_) return;
  elapsed_ += real_seconds;
  const bool video = content_.kind == Kind::Video;
  if (content_.fail_half_way && elapsed_ >= (video ? content_.video_seconds / 2 : kCloseAfter / 2)) {
    engine_.log().warn("demo ads: " + content_.network + " failed while showing");
    finish(End::Failed);
    return;
  }
  if (video && !video_done_ && elapsed_ >= content_.video_seconds) video_done_ = true;
  if (GameObject* wait = part("AdWait")) {
    const double left = std::max(0.0, kCloseAfter - elapsed_);
    wait->set_active(left > 0 && !video);
    if (UiText* t = wait->get<UiText>()) t->text = std::to_string(static_cast<int>(std::ceil(left)));
  }
  // A card can be closed after the short wait; a video once it is over (or skipped).
  if (GameObject* close = part("AdClose")) close->set_active(video ? video_done_ : closable());
  if (GameObject* skip = part("AdSkip")) skip->set_active(closable() && !video_done_);
  if (!video) return;
  const float p = static_cast<float>(progress());
  if (GameObject* fill = part("AdProgress")) {
    fill->set_local_position({kTrackX - kTrackWidth / 2 + kTrackWidth * p / 2, kTrackY, 0});
    fill->set_local_scale({std::max(p, 0.001f), 1, 1});
  }
  if (GameObject* picture = part("AdPicture")) {
    const float x = kPictureTravel * std::sin(static_cast<float>(elapsed_) * 1.6f);
    picture->set_local_position({x, -0.35f, 0});
  }
}

void AdScreen::act(Action action) {
  if (ended_) return;
  switch (action) {
    case Action::Close:
      if (content_.kind == Kind::Video ? video_done_ : closable())
        finish(content_.kind == Kind::Video ? End::Finished : End::Closed);
      break;
    case Action::Skip:
      if (closable() && !video_done_) finish(End::Skipped);
      break;
    case Action::LearnMore:
      // Nothing in an ad leaves the game without a grown-up.
      if (auto* gate = engine_.try_system<LinkGate>())
        gate->open_link(engine_.settings().get_string("ads_demo_link_url"), on_click_);
      break;
  }
}

void AdScreen::object_removed(const GameObject& object) {
  if (!ended_ && object.id() == root_) {
    root_ = {};
    finish(End::Failed);
  }
}

void AdScreen::finish(End end) {
  if (ended_) return;
  ended_ = true;
  if (GameObject* o = engine_.scene().get(root_)) engine_.scene().remove(*o);
  root_ = {};
  ads_.release_game();
  static const char* kEnds[] = {"closed", "finished", "skipped", "failed"};
  engine_.log().info("demo ads: " + content_.network + " full-screen ad " + kEnds[static_cast<int>(end)]);
  if (on_end_) {
    std::function<void(End)> done = std::move(on_end_);
    engine_.guard(nullptr, "ad end", [&] { done(end); });
  }
}

}  // namespace platform::ads
