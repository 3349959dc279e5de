// A full-screen ad of the demo networks, drawn as engine UI above everything: an
// interstitial card (a picture of one of the game's stations) or a video of a few
// seconds with a progress bar, laid out in the scene fragments ad_card.yaml and
// ad_video.yaml; this class fills in the content and runs the controls. A close control comes within kCloseAfter
// seconds, a video's skip control too; "learn more" asks the parental gate first. While it is on screen it holds the
// game (AdNetworks::hold_game); it survives scene loads.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/core/ObjectId.hpp"
#include "platform/scene/References.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace platform::ads {

class AdNetworks;

class AdScreen {
 public:
  static constexpr double kCloseAfter = 2.0;  // real seconds; well within 5 s
  static constexpr const char* kCardScreen = "ad_card.yaml";
  static constexpr const char* kVideoScreen = "ad_video.yaml";

  enum class Kind { Card, Video };
  enum class End { Closed, Finished, Skipped, Failed };
  enum class Action { Close, Skip, LearnMore };

  struct Content {
    Kind kind = Kind::Card;
    std::string network;  // names the screen's objects and log lines
    std::string title = "Little Metro";
    std::string line;
    Picture picture;
    double video_seconds = 5;
    // The show fails half way (a test of the game's recovery).
    bool fail_half_way = false;
  };

  // on_end runs once, after the screen is gone and the hold released.
  AdScreen(Engine& engine, AdNetworks& ads, Content content, std::function<void(End)> on_end,
           std::function<void()> on_click = {});
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;
  ~AdScreen();

  void tick(double real_seconds);
  void act(Action action);
  // The scene took the screen's objects away: the ad ends as failed.
  void object_removed(const GameObject& object);

  bool ended() const { return ended_; }
  bool closable() const { return elapsed_ >= kCloseAfter; }
  double progress() const;
  ObjectId root() const { return root_; }

 private:
  void build();
  void finish(End end);
  GameObject* part(const char* name) const;

  Engine& engine_;
  AdNetworks& ads_;
  Content content_;
  std::function<void(End)> on_end_;
  std::function<void()> on_click_;
  ObjectId root_;
  double elapsed_ = 0;
  bool video_done_ = false;
  // From the screen's file: the progress bar's track, the picture's row.
  Vec2 track_{0, 0};
  float track_width_ = 0;
  float picture_y_ = 0;
  bool ended_ = false;
};

}  // namespace platform::ads
