// The promotion panels and the rating popup on the real menu: hidden without a
// configuration, the substitute game, the icon turn across scene loads, the end slots'
// alternation, icons fetched from the local server (and every bad answer survived,
// the last good icon kept for offline runs), memory flat over an hour of icon changes,
// and the rating reward only after the grown-ups' task.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "shell/gate/ParentalGate.hpp"
#include "support/Gate.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/render/RuntimePictures.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiFrame.hpp"
#include "platform/ui/UiImage.hpp"
#include "promo/AdsIds.hpp"
#include "promo/config/GetSplashLink.hpp"
#include "promo/EndCard.hpp"
#include "promo/config/GetSplashLink.hpp"
#include "promo/panels/MoreGamesForEnd.hpp"
#include "promo/panels/IconCache.hpp"
#include "promo/panels/MoreGamesForMenu.hpp"
#include "promo/panels/PanelsRegistry.hpp"
#include "support/GameApp.hpp"
#include "support/PromoServer.hpp"
#include "support/TestEngine.hpp"
#include "support/Scenes.hpp"
#include "shell/flow/Stations.hpp"
#include "support/RealTime.hpp"

using test_support::GameApp;

namespace {

const int kMenuScene = test_support::scene_index(scenes::kMenu);
const int kMapScene = test_support::scene_index(scenes::kMap);

using test_support::frames_until;

// A preference folder holding a configuration, as a fetch in an earlier run left it.
std::filesystem::path configured(const std::string& image_base, const std::string& allowed = "YES") {
  auto dir = test_support::fresh_prefs_dir();
  platform::Log log;
  log.set_echo(false);
  // A local store that ends with this function, so the values must be in the folder before the
  // caller starts a game on it.
  platform::PreferenceStore store(dir / "preferences.yaml", log);
  store.set_string("CanshowCustomPopup", allowed);
  // Fills all seven slots. For n = 2 the keys are Game2Url and Image2Url, and the picture address
  // is image_base followed by "2.png", so image_base must end with its own slash.
  for (int n = 1; n <= 7; ++n) {
    store.set_string("Game" + std::to_string(n) + "Url", "https://games.example/app?id=game" + std::to_string(n));
    store.set_string("Image" + std::to_string(n) + "Url", image_base + std::to_string(n) + ".png");
  }
  return dir;
}

struct Menu : GameApp {
  // The one frame lets the panels read the configuration before a test looks at them.
  explicit Menu(std::filesystem::path prefs) : GameApp(kMenuScene, std::move(prefs)) { d().frames(1); }
  platform::GameObject* icon() { return engine().scene().try_find("MoreGames"); }
  // Returns a reference into the live picture, so a test that compares over time must copy it
  // first, as good_id and before do.
  const std::string& shown() { return engine().scene().find("MoreGames").need<platform::UiImage>().shown_picture().id; }
  // Compares whole lines, not parts of them. That lets the empty value be checked too, as the line
  // "Value : " with nothing after it.
  bool logged(const std::string& line) {
    for (auto& l : engine().log().lines())
      if (l.text == line) return true;
    return false;
  }
};

}  // namespace

TEST(Panels, HiddenWithoutYes) {
  // Nothing set, a refusal and the wrong case: the match is exact, so the lower-case "yes" hides
  // the panels just as "NO" does.
  for (const char* value : {"", "NO", "yes"}) {
    Menu t(configured("http://127.0.0.1:9/icons/", value));
    t.d().frames(5);
    EXPECT_EQ(t.icon(), nullptr) << value;
    EXPECT_EQ(t.engine().scene().try_find("RatingPopup"), nullptr) << value;
    EXPECT_TRUE(t.logged(std::string("Value : ") + value)) << value;
  }
}

TEST(Panels, IconsFromTheServerTurnAcrossSceneLoadsAndOpenTheirGame) {
  test_support::PromoServer server;
  Menu t(configured(server.url("/icons/")));
  ASSERT_NE(t.icon(), nullptr);
  EXPECT_NE(t.engine().scene().try_find("RatingPopup"), nullptr);
  ASSERT_TRUE(frames_until(
      t.d(), [&] { return t.shown().rfind("mem/", 0) == 0; }, 10))
      << t.log_tail();
  EXPECT_EQ(MoreGamesForMenu::currentIcon, 1);

  t.d().tap_object("MoreGames");
  EXPECT_TRUE(t.logged("Image Clicked"));
  auto& opened = t.engine().system<platform::UrlOpener>().opened();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "https://games.example/app?id=game1");

  // To the map and back: the turn goes on with the next game.
  t.engine().load_scene(kMapScene);
  ASSERT_TRUE(t.run_until_scene(kMapScene));
  t.engine().load_scene(kMenuScene);
  ASSERT_TRUE(t.run_until_scene(kMenuScene));
  t.d().frames(2);
  EXPECT_EQ(MoreGamesForMenu::currentIcon, 2);
  // 15 s later the next one.
  t.d().seconds(15.1);
  EXPECT_EQ(MoreGamesForMenu::currentIcon, 3);
}

TEST(Panels, ASlotForThisGameShowsAndOpensTheSubstitute) {
  test_support::PromoServer server;
  auto prefs = configured(server.url("/icons/"));
  Menu t(prefs);
  AdsIds::appId = "https://example.org/store/apps/details?id=org.example.littlemetro";
  // Slot 2 now holds the same address as this game's own id. The values are written after the
  // start, so the test also relies on ChangeIcon reading the store when it is called.
  t.store().set_string("Game2Url", AdsIds::appId);
  t.store().set_string("Game7Url", "https://games.example/app?id=substitute");
  t.engine().scene().find("MoreGames").need<MoreGamesForMenu>().ChangeIcon();  // game 2
  EXPECT_TRUE(t.engine().scene().find("MoreGames").need<MoreGamesForMenu>().same);
  EXPECT_TRUE(t.logged("Caught Same"));
  EXPECT_TRUE(t.logged("Get Image 7"));
  // A press has to follow the substitution: the turn stands at game 2, yet the address opened is
  // that of slot 7, whose picture is on show.
  t.engine().scene().find("MoreGames").need<MoreGamesForMenu>().ImageClicked();
  EXPECT_EQ(t.engine().system<platform::UrlOpener>().opened().back(), "https://games.example/app?id=substitute");
}

TEST(Panels, EveryBadIconKeepsThePictureAndTheLastGoodIconServesOffline) {
  auto prefs = test_support::fresh_prefs_dir();
  std::string good_id;
  {
    test_support::PromoServer server;
    Menu t(configured(server.url("/icons/")));
    prefs = t.prefs;
    auto& panel = t.engine().scene().find("MoreGames").need<MoreGamesForMenu>();
    ASSERT_TRUE(frames_until(
        t.d(), [&] { return t.shown().rfind("mem/", 0) == 0; }, 10));
    good_id = t.shown();
    panel.changeIconTimer = 1e9;  // only the changes below
    // Each bad answer leaves the good icon on show.
    for (const char* bad : {"/404", "/icons/svg.png", "/icons/big.png", "/icons/noise.png", "/html", "/huge"}) {
      t.store().set_string("Image2Url", server.url(bad));
      MoreGamesForMenu::currentIcon = 1;
      panel.ChangeIcon();
      ASSERT_TRUE(frames_until(
          t.d(), [&] { return t.engine().system<platform::Http>().running() == 0; }, 10))
          << bad;
      EXPECT_EQ(t.shown(), good_id) << bad;
    }
  }
  // The server is gone: the icon of game 1 comes from the last good copy.
  GameApp again(kMenuScene, prefs, true);
  auto& image = again.engine().scene().find("MoreGames").need<platform::UiImage>();
  ASSERT_TRUE(frames_until(
      again.d(), [&] { return image.shown_picture().id.rfind("mem/", 0) == 0; }, 10))
      << again.log_tail();
}

TEST(Panels, AnHourOfIconChangesKeepsMemoryFlat) {
  test_support::PromoServer server;
  Menu t(configured(server.url("/icons/")));
  auto& pictures = t.engine().system<platform::RuntimePictures>();
  auto& panel = t.engine().scene().find("MoreGames").need<MoreGamesForMenu>();
  ASSERT_TRUE(frames_until(
      t.d(), [&] { return t.shown().rfind("mem/", 0) == 0; }, 10));
  size_t held = pictures.total_bytes();
  for (int change = 0; change < 240; ++change) {  // one every 15 s
    std::string before = t.shown();
    panel.timer = panel.changeIconTimer;
    ASSERT_TRUE(frames_until(
        t.d(), [&] { return t.shown() != before; }, 10))
        << change;
    EXPECT_EQ(pictures.count(), 1u);
    EXPECT_LE(pictures.total_bytes(), held * 2);
  }
}

TEST(Panels, EndSlotsAlternateBetweenTwoSets) {
  test_support::TestEngine t;
  // The slots share a static counter, so it must start from zero here whatever used it earlier in
  // the same process.
  MoreGamesForEnd::reset_for_tests();
  auto dir = test_support::fresh_prefs_dir();
  t.engine.set_preferences(std::make_unique<platform::PreferenceStore>(dir / "p", t.engine.log()));
  t.engine.preferences().set_string("CanshowCustomPopup", "YES");
  platform::Registry r(t.engine.types());
  // The behaviours must be registered before the card text is loaded, since the text names them.
  register_panel_behaviours(r);
  const std::string card = R"(version: 1
objects:
  - {name: Slot1, components: [UiImage: {}, MoreGamesForEnd: {render: Slot1, itemNumber: 1}]}
  - {name: Slot2, components: [UiImage: {}, MoreGamesForEnd: {render: Slot2, itemNumber: 2}]}
  - {name: Slot3, components: [UiImage: {}, MoreGamesForEnd: {render: Slot3, itemNumber: 3}]}
)";
  // Three slots per card: the first card keeps items 1 to 3, the second moves on to 4 to 6, the
  // third is back at 1 to 3.
  for (int shown : {1, 4, 1}) {
    for (const char* n : {"Slot1", "Slot2", "Slot3"})
      if (auto* o = t.scene().try_find(n)) t.scene().remove(*o);
    // Lets the removal of the last card finish before the same names are loaded again, so the
    // lookups below meet the new slots.
    t.frames(1);
    auto result = platform::load_scene_text(t.engine, card, "card.yaml");
    ASSERT_TRUE(result.ok()) << result.report();
    // The slots choose their item in this frame: the text always says 1 for Slot1, but on the
    // second card it must read 4 afterwards.
    t.frames(1);
    EXPECT_EQ(t.scene().find("Slot1").need<MoreGamesForEnd>().itemNumber, shown);
    EXPECT_EQ(t.scene().find("Slot3").need<MoreGamesForEnd>().itemNumber, shown + 2);
  }
  // Three cards of three slots: the counter goes up once per slot and is not set back when the
  // sets alternate.
  EXPECT_EQ(MoreGamesForEnd::number, 9);
  std::filesystem::remove_all(dir);
}

TEST(Panels, TheRatingRewardComesOnlyAfterTheGrownUpsTask) {
  auto prefs = configured("http://127.0.0.1:9/icons/");
  {
    Menu t(prefs);
    // With the gate on, a closed gate changes nothing.
    auto& gate = *parental_gate(t.engine());
    t.app->settings().set("parental_gate", "true");
    t.d().tap_object("RateButton");
    ASSERT_TRUE(gate.showing());
    gate.close();
    EXPECT_EQ(t.store().get_int("AlreadyRated"), 0);
    EXPECT_EQ(t.store().get_int("coincollected"), 0);
    EXPECT_TRUE(t.engine().scene().find("RateButton").active_self());
    // Answered: the page opens, then the reward, once.
    t.d().tap_object("RateButton");
    ASSERT_TRUE(test_support::answer_gate(t.d(), true));
    EXPECT_EQ(t.store().get_int("AlreadyRated"), 1);
    EXPECT_EQ(t.store().get_int("coincollected"), 1000);
    EXPECT_EQ(t.engine().scene().try_find("RateButton"), nullptr);
  }
  // Durable, and the popup comes back at the next start.
  Menu again(prefs);
  EXPECT_EQ(again.store().get_int("coincollected"), 1000);
  EXPECT_NE(again.engine().scene().try_find("RatingPopup"), nullptr);
}

TEST(Panels, EachStationsEndCardCarriesTheSlotsOfTheNextSet) {
  Menu t(configured("http://127.0.0.1:9/icons/"));
  // The card is made anew each time, with a scene load between, so the alternation must be kept
  // outside the card and its slots.
  for (int first : {1, 4, 1}) {
    EndCard::make(t.engine());
    t.d().frames(2);
    EXPECT_EQ(t.engine().scene().find("EndCard slot 1").need<MoreGamesForEnd>().itemNumber, first);
    EXPECT_EQ(t.engine().scene().find("EndCard slot 3").need<MoreGamesForEnd>().itemNumber, first + 2);
    t.engine().load_scene(kMapScene);
    ASSERT_TRUE(t.run_until_scene(kMapScene));
  }
}

// Everything of the promotion that takes a press keeps off the game's controls: the
// rating popup, the icon wherever a drag leaves it, their crosses. Then Play, tapped
// with all of it shown, plays.
TEST(Panels, NothingOfThePromotionCoversAControlOfTheGame) {
  Menu t(configured("http://127.0.0.1:9/icons/"));
  platform::Engine& e = t.engine();
  t.d().frames(2);
  ASSERT_TRUE(e.scene().find("RatingPopup").active_in_hierarchy());
  ASSERT_NE(t.icon(), nullptr);
  auto is_promotion = [&](const platform::GameObject& o) {
    for (const char* root : {"RatingPopup", "MoreGames"})
      if (o.name() == root || o.is_descendant_of(e.scene().find(root))) return true;
    return false;
  };
  auto check = [&](const std::string& when) {
    std::vector<std::pair<std::string, platform::Rect>> promotion, game;
    for (auto* button : e.scene().live_components<platform::UiButton>()) {
      platform::GameObject& o = button->object();
      platform::Vec2 size = button->size;
      if ((size.x <= 0 || size.y <= 0) && o.get<platform::UiImage>()) size = o.get<platform::UiImage>()->size;
      (is_promotion(o) ? promotion : game).push_back({o.path(), platform::ui_frame::box(o, size)});
    }
    for (auto* image : e.scene().live_components<platform::UiImage>())
      if (image->blocks_pointer && is_promotion(image->object()))
        promotion.push_back({image->object().path(), platform::ui_frame::box(image->object(), image->size)});
    for (auto* tap : e.scene().live_components<platform::TapButton>()) {
      auto* collider = tap->object().get<platform::BoxCollider>();
      if (!collider || !collider->live()) continue;
      const platform::Rect w = collider->world_rect();
      game.push_back(
          {tap->object().path(), {platform::ui_frame::from_world(e, w.min), platform::ui_frame::from_world(e, w.max)}});
    }
    ASSERT_FALSE(game.empty());
    for (const auto& [p, pbox] : promotion)
      for (const auto& [g, gbox] : game) EXPECT_FALSE(pbox.overlaps(gbox)) << p << " covers " << g << " " << when;
  };
  check("as the menu opens");
  // Dragged towards Play, and to each corner's button.
  for (platform::Vec2 to : {platform::Vec2{0, -1.2f}, {-5.1f, -3.2f}, {5.1f, -3.2f}, {5.1f, 3.2f}, {0, 3.5f}}) {
    t.d().drag(platform::ui_frame::to_world(e, platform::Vec2{t.icon()->position().x, t.icon()->position().y}),
               platform::ui_frame::to_world(e, to));
    t.d().frames(1);
    check("with the icon dragged towards " + std::to_string(to.x) + ", " + std::to_string(to.y));
  }
  t.app->settings().set("parental_gate", "true");
  t.d().tap_object("Play");
  EXPECT_FALSE(parental_gate(e)->showing());
  EXPECT_TRUE(t.run_until_scene(kMapScene));
}

// The misbehaving server against the whole promotion, from the loading scene's fetch
// to the icons on the menu: a decompression bomb, a server that rotates its icon
// addresses, control characters in values, a capital scheme, an oversized value. No
// picture is inflated or decoded on the game thread, nothing refused reaches the store,
// and no log line carries a raw control character.
TEST(Panels, TheMisbehavingServerCannotHurtTheGame) {
  test_support::PromoServer server;
  struct Run {
    std::unique_ptr<GameApp> app;
    std::thread::id game_thread = std::this_thread::get_id();
    std::vector<std::thread::id> decoded_on;
    GameApp& g() { return *app; }
    // From the loading scene, with the promotion document at this address.
    void start(const std::filesystem::path& prefs, const std::string& document) {
      app = std::make_unique<GameApp>(0, prefs, true, std::map<std::string, std::string>{{"main_plist_url", document}});
      g().engine().system<platform::RuntimePictures>().set_decoder([this](const std::string&) {
        decoded_on.push_back(std::this_thread::get_id());
        return true;
      });
      ASSERT_TRUE(g().run_until_scene(kMenuScene, 10)) << g().log_tail();
      // The fetch ends on its own time; the menu is visited again once it has.
      auto fetches = g().engine().scene().live_components<GetSplashLink>();
      ASSERT_EQ(fetches.size(), 1u);
      GetSplashLink* fetch = fetches.front();
      ASSERT_TRUE(frames_until(
          g().d(), [&] { return fetch->www && fetch->www->done; }, 20))
          << g().log_tail();
      g().engine().load_scene(kMenuScene);
      ASSERT_TRUE(g().run_until_scene(kMenuScene, 10));
      g().d().frames(2);
    }
    // The loading scene's fetch has ended once the log says how.
    bool configured() { return g().store().get_string("CanshowCustomPopup") == "YES"; }
    std::string icon() {
      platform::GameObject* o = g().engine().scene().try_find("MoreGames");
      return o ? o->need<platform::UiImage>().shown_picture().id : "";
    }
  };
  const std::string port_base = server.url("");
  const struct Case {
    const char* name;
    std::string document;  // empty: the store is configured as by an earlier run
    std::string image_base;
    std::function<void(Run&)> check;
  } cases[] = {
      {"a decompression bomb", "", server.url("/icons/bomb"),
       [](Run& r) {
         ASSERT_TRUE(frames_until(
             r.g().d(), [&] { return r.g().engine().log().mentions("inflates beyond"); }, 20))
             << r.g().log_tail();
         EXPECT_EQ(r.icon(), "art/promo_frame");
         EXPECT_TRUE(r.decoded_on.empty());  // refused before any decoder
       }},
      {"a capital scheme", server.url("/capital.plist"), "",
       [](Run& r) {
         ASSERT_TRUE(frames_until(
             r.g().d(), [&] { return r.icon().rfind("mem/", 0) == 0; }, 20))
             << r.g().log_tail();
         EXPECT_EQ(r.g().store().get_string("Image1Url").rfind("HTTP://", 0), 0u);
       }},
      {"control characters", server.url("/control.plist"), "",
       [](Run& r) {
         ASSERT_TRUE(frames_until(
             r.g().d(), [&] { return r.g().engine().log().mentions("holds a control character"); }, 20))
             << r.g().log_tail();
         EXPECT_FALSE(r.configured());
         EXPECT_EQ(r.g().store().get_string("Game1Url"), "");
       }},
      {"an oversized value", server.url("/long-value.plist"), "",
       [](Run& r) {
         ASSERT_TRUE(frames_until(
             r.g().d(), [&] { return r.g().engine().log().mentions("longer than an address needs"); }, 20))
             << r.g().log_tail();
         EXPECT_FALSE(r.configured());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run r;
    auto prefs = c.document.empty() ? configured(c.image_base) : test_support::fresh_prefs_dir();
    r.start(prefs, c.document.empty() ? server.url("/404") : c.document);
    c.check(r);
    for (auto id : r.decoded_on) EXPECT_NE(id, r.game_thread);
    for (const auto& line : r.g().engine().log().lines())
      for (char ch : line.text) ASSERT_GE(static_cast<unsigned char>(ch), 0x20) << line.text;
  }

  // A server that rotates its addresses: a run's icons are new files each time, yet the
  // folder stays within its size, the icons shown last kept.
  SCOPED_TRACE("a rotating server");
  auto prefs = test_support::fresh_prefs_dir();
  uintmax_t fetched = 0;
  for (int run = 0; run < 3; ++run) {
    Run r;
    r.start(prefs, server.url("/rotating.plist"));
    ASSERT_TRUE(r.configured()) << r.g().log_tail();
    auto& panel = r.g().engine().scene().find("MoreGames").need<MoreGamesForMenu>();
    panel.changeIconTimer = 1e9;  // only the changes below
    std::string last_url, before;
    for (int turn = 0; turn < 6; ++turn) {
      ASSERT_TRUE(frames_until(
          r.g().d(), [&] { return r.icon().rfind("mem/", 0) == 0 && r.icon() != before; }, 20))
          << r.g().log_tail();
      before = r.icon();
      last_url = PromoIcon::stored(r.g().engine(), "Image", MoreGamesForMenu::currentIcon);
      fetched += 500 * 1024;
      panel.ChangeIcon();
    }
    IconCache cache(r.g().engine());
    EXPECT_LE(cache.folder_bytes(), IconCache::kFolderBytes);
    // Written off the game thread, so a moment later.
    EXPECT_TRUE(frames_until(
        r.g().d(), [&] { return std::filesystem::exists(cache.file_of(last_url)); }, 5))
        << last_url;
    for (auto id : r.decoded_on) EXPECT_NE(id, r.game_thread);
  }
  EXPECT_GT(fetched, IconCache::kFolderBytes * 2);
}
