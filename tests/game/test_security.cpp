// The security check played headless on its real scene: decoration, passengers,
// bags, the basket and the ways out, with taps, drags and the back key.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/Registry.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/security/CollisionBasket.hpp"
#include "stations/security/SecurityCheck.hpp"
#include "stations/security/SecurityPlay.hpp"
#include "stations/security/ToppingScript.hpp"
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "game/GameRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"

using platform::GameObject;

namespace {

constexpr int kSecurityScene = 3;

std::filesystem::path fresh_prefs_dir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("metro-security-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  return dir;
}

// The station as a player meets it: the real scene list started at the security check,
// a fresh preference folder, the parental gate off and a new run of the game state.
struct Station {
  std::unique_ptr<platform::Application> app;
  std::unique_ptr<platform::HeadlessDriver> driver;
  PlayContext play;

  static std::unique_ptr<platform::Application> make_app() {
    GameManager::reset_for_tests();
    platform::AppOptions o;
    o.prefs_dir = fresh_prefs_dir();
    o.first_scene = kSecurityScene;
    o.echo_log = false;
    o.setting_overrides["parental_gate"] = "false";
    o.install_game = [](platform::Engine& e) { register_game_behaviours(e.registry()); };
    return std::make_unique<platform::Application>(std::move(o));
  }
  Station()
      : app(make_app()), driver(std::make_unique<platform::HeadlessDriver>(app->engine())), play{*driver} {}
  ~Station() { std::filesystem::remove_all(app->options().prefs_dir); }

  platform::Engine& engine() { return app->engine(); }
  platform::HeadlessDriver& d() { return *driver; }
  platform::PreferenceStore& store() { return engine().preferences(); }
  platform::Scene& s() { return engine().scene(); }
  platform::Log& log() { return engine().log(); }
  SecurityCheck& station() { return SecurityCheck::in(engine()); }
  ToppingScript& topping() { return s().find("Topping").need<ToppingScript>(); }
  bool shown(const std::string& name) { return s().try_find(name) != nullptr; }
  bool sprite_shown(const std::string& name) { return s().find(name).need<platform::Sprite>().visible; }
};

}  // namespace

TEST(SecurityPlay, ChildPlaysFromTheOpeningToTheMap) {
  Station t;
  ASSERT_EQ(t.app->scene_errors(), 0);
  ASSERT_TRUE(play_security_station(t.play)) << t.log().lines().back().text;
  EXPECT_EQ(t.store().get_int("Sel1"), 1);
  EXPECT_EQ(GameManager::Instance().FloOr, 2);
  EXPECT_EQ(GameManager::Instance().Chairss, 1);
}

