#include "platform/ads/AdScreen.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ads/AdControl.hpp"
#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/scene/Fragment.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"

namespace platform::ads {

namespace {

constexpr float kPictureTravel = 2.6f;  // the video's picture rides to and fro this far

}  // namespace

AdScreen::AdScreen(Engine& engine, AdNetworks& ads, Content content, std::function<void(End)> on_end,
                   std::function<void()> on_click)
    : engine_(engine),
      ads_(ads),
      content_(std::move(content)),
      on_end_(std::move(on_end)),
      on_click_(std::move(on_click)) {
  ads_.hold_game();
  build();
  engine_.log().info("demo ads: " + content_.network + " shows a full-screen ad");
}

AdScreen::~AdScreen() {
  if (ended_) return;
  // Gone without an end (the network was replaced): take nothing with it.
  ended_ = true;
  // ended_ is already set here, so if the removal is reported back through object_removed, that
  // call does nothing and the hold is released once.
  ads_.release_game();
  if (GameObject* o = engine_.scene().get(root_)) engine_.scene().remove(*o);
}

void AdScreen::build() {
  const bool video = content_.kind == Kind::Video;
  GameObject* root = load_fragment_root(engine_, video ? kVideoScreen : kCardScreen, "AdScreen");
  if (!root) {
    engine_.log().warn(std::string("demo ads: the screen ") + (video ? kVideoScreen : kCardScreen) + " did not load");
    return;  // the first tick ends the ad as failed
  }
  root_ = root->id();
  // Above the scene and across its loads (the map asks for a station as it shows one).
  engine_.scene().make_persistent(*root);

  if (GameObject* title = part("AdTitle"))
    if (auto* t = title->get<UiText>()) t->text = content_.title;
  if (GameObject* line = part("AdLine")) {
    if (auto* t = line->get<UiText>()) t->text = content_.line;
    line->set_active(!content_.line.empty());
  }
  if (GameObject* picture = part("AdPicture")) {
    picture_y_ = picture->local_position().y;
    if (auto* im = picture->get<UiImage>(); im && !content_.picture.empty()) im->picture = content_.picture;
  }
  if (GameObject* track = part("AdTrack")) {
    track_ = {track->local_position().x, track->local_position().y};
    if (auto* im = track->get<UiImage>()) track_width_ = im->size.x;
  }
  // Each control does what its file names; inactive ones (close, skip) too.
  std::vector<GameObject*> pending{root};
  while (!pending.empty()) {
    GameObject* o = pending.back();
    pending.pop_back();
    for (GameObject* child : o->children()) pending.push_back(child);
    auto* control = o->get<AdControl>();
    if (!control) continue;
    const Action action = control->act == "Skip"        ? Action::Skip
                          : control->act == "LearnMore" ? Action::LearnMore
                                                        : Action::Close;
    control->action = [this, action] { act(action); };
  }
  tick(0);
}

GameObject* AdScreen::part(const char* name) const {
  // Looked up by id each time, so a root that has gone gives null instead of a stale pointer;
  // callers must test the result.
  GameObject* root = engine_.scene().get(root_);
  return root ? root->find_child(name) : nullptr;
}

double AdScreen::progress() const {
  // A card, or a video without a length, counts as complete, which also avoids dividing by zero.
  if (content_.kind != Kind::Video || content_.video_seconds <= 0) return 1;
  return std::clamp(elapsed_ / content_.video_seconds, 0.0, 1.0);
}

void AdScreen::tick(double real_seconds) {
  if (ended_) return;
  if (!engine_.scene().get(root_)) {
    finish(End::Failed);
    return;
  }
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
    fill->set_local_position({track_.x - track_width_ / 2 + track_width_ * p / 2, track_.y, 0});
    fill->set_local_scale({std::max(p, 0.001f), 1, 1});
  }
  if (GameObject* picture = part("AdPicture")) {
    const float x = kPictureTravel * std::sin(static_cast<float>(elapsed_) * 1.6f);
    picture->set_local_position({x, picture_y_, 0});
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
    // Cleared first, so that finish does not try to remove the root a second time. Losing a child
    // object does not end the ad.
    root_ = {};
    finish(End::Failed);
  }
}

void AdScreen::finish(End end) {
  if (ended_) return;
  // Set before the removal, which may come back through object_removed and would otherwise end the
  // ad twice.
  ended_ = true;
  if (GameObject* o = engine_.scene().get(root_)) engine_.scene().remove(*o);
  root_ = {};
  ads_.release_game();
  // In the order of the End enum, whose value is the index; a new end needs its word at the same
  // place.
  static const char* kEnds[] = {"closed", "finished", "skipped", "failed"};
  engine_.log().info("demo ads: " + content_.network + " full-screen ad " + kEnds[static_cast<int>(end)]);
  if (on_end_) {
    // Moved to a local so that it runs only once and stays alive during the call even if the
    // callback destroys this screen.
    std::function<void(End)> done = std::move(on_end_);
    engine_.guard(nullptr, "ad end", [&] { done(end); });
  }
}

}  // namespace platform::ads
