// The remote configuration: the document splitter against a table of documents (our
// own edge cases and documents written by a standard tool), a fuzz run that never
// crashes or stores part of a document, and the real fetch against the local server,
// including every way it can misbehave.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/net/Http.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "promo/config/GetSplashLink.hpp"
#include "promo/config/PropertyList.hpp"
#include "promo/config/Rating.hpp"
#include "support/GameApp.hpp"
#include "support/PromoServer.hpp"
#include "support/TestEngine.hpp"
#include "support/RealTime.hpp"

using Map = std::map<std::string, std::string>;

namespace {

using test_support::frames_until;

// Written by Python's plistlib: entities in values, a value with quotes and an accent.
const char* kToolDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CanshowCustomPopup</key>
	<string>YES</string>
	<key>Count</key>
	<string>&lt;7&gt;</string>
	<key>Game1Url</key>
	<string>https://games.example/app?id=1&amp;ref=metro</string>
	<key>Name</key>
	<string>Café "Metro"</string>
</dict>
</plist>)";

// An expected nullopt means the splitter refuses the whole document, while an empty Map means it
// accepted a document that holds no pairs. The rows keep the two apart: a key without a value
// gives nullopt, and an empty text gives Map{}.
struct SplitCase {
  const char* name;
  std::string text;
  std::optional<Map> expected;
};

}  // namespace

TEST(Config, SplitterTable) {
  // Read together, the rows fix the rules for pairs: a spare value is dropped, but a repeated key
  // or a key left without a value refuses the document. In the last row a reference that cannot be
  // decoded stays as its own text: the unknown &bogus;, the zero &#0;, and &#x110000;, one past
  // the highest Unicode code point 0x10FFFF.
  const SplitCase cases[] = {
      {"strings and integers",
       "<plist><dict><key>A</key><string>x</string><key>N</key><integer>42</integer></dict></plist>",
       Map{{"A", "x"}, {"N", "42"}}},
      {"white space around, kept inside", "<dict>\n <key>  A </key>\n  <string>\n two words \n</string>\n</dict>",
       Map{{"A", "two words"}}},
      {"the last value before </dict>", "<dict><key>A</key><string>a</string><key>B</key><string>b</string></dict>",
       Map{{"A", "a"}, {"B", "b"}}},
      {"an empty last value is lost, so its key has none",
       "<dict><key>A</key><string>a</string><key>B</key><string></string></dict>", std::nullopt},
      {"an empty value that is not last stays",
       "<dict><key>A</key><string></string><key>B</key><string>b</string></dict>", Map{{"A", ""}, {"B", "b"}}},
      {"a key without a value", "<dict><key>A</key><string>a</string><key>B</key></dict>", std::nullopt},
      {"a key twice", "<dict><key>A</key><string>a</string><key>A</key><string>b</string></dict>", std::nullopt},
      {"values beyond the keys are ignored", "<dict><key>A</key><string>a</string><string>b</string></dict>",
       Map{{"A", "a"}}},
      {"nothing at all", "", Map{}},
      {"a standard tool's document", kToolDocument,
       Map{{"CanshowCustomPopup", "YES"},
           {"Count", "<7>"},
           {"Game1Url", "https://games.example/app?id=1&ref=metro"},
           {"Name", "Café \"Metro\""}}},
      {"character references",
       "<dict><key>A&#38;B</key><string>&#x263A; &#65;&amp;&bogus; &#0; &#x110000;</string></dict>",
       Map{{"A&B", "\xE2\x98\xBA A&&bogus; &#0; &#x110000;"}}},
  };
  for (const SplitCase& c : cases) {
    auto got = manipulateXMLString(c.text);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// Each round damages a good document, offers it to the splitter and then the store, and compares
// the store with what it held before. Only two outcomes pass: no stored key changed, or each one
// holds the value the splitter returned.
TEST(Config, FuzzedDocumentsNeverCrashAndNeverStorePartOfADocument) {
  test_support::TestEngine t;
  // Thousands of durable writes: on a memory file system where there is one.
  auto dir = std::filesystem::exists("/dev/shm")
                 ? std::filesystem::path("/dev/shm") / test_support::fresh_prefs_dir().filename()
                 : test_support::fresh_prefs_dir();
  t.engine.set_preferences(std::make_unique<platform::PreferenceStore>(dir / "prefs", t.engine.log()));
  // The good document holds 15 pairs: the popup switch, seven game addresses and seven image
  // addresses.
  std::string good = "<plist><dict><key>CanshowCustomPopup</key><string>YES</string>";
  for (int n = 1; n <= 7; ++n) {
    good += "<key>Game" + std::to_string(n) + "Url</key><string>g" + std::to_string(n) + "</string>";
    good += "<key>Image" + std::to_string(n) + "Url</key><string>i" + std::to_string(n) + "</string>";
  }
  good += "</dict></plist>";
  const auto keys = GetSplashLink::stored_keys();
  // The seed is fixed, so a failing round comes back on the next run of the same build.
  std::mt19937 rng(7);
  const std::string pieces[] = {"<key>",   "</key>", "<string>", "</string>", "<integer>", "</integer>",
                                "</dict>", "&amp;",  "&#",       ";",         "<",         "\n"};
  int stored = 0;
  for (int round = 0; round < 3000; ++round) {
    // Damage does not add up over rounds: each one starts again from the good document and makes
    // one to six edits.
    std::string doc = good;
    int edits = 1 + static_cast<int>(rng() % 6);
    // An erase can leave nothing, and the remainder by a size of zero below would be undefined, so
    // the edits stop at an empty document.
    for (int e = 0; e < edits && !doc.empty(); ++e) {
      size_t at = rng() % doc.size();
      // The four edits cut 1 to 12 characters, insert a piece of markup, overwrite one byte with
      // any value, zero included, or copy up to 39 characters from elsewhere in the document. Cuts
      // and copies that run past the end are shortened by std::string itself.
      switch (rng() % 4) {
        case 0: doc.erase(at, 1 + rng() % 12); break;
        case 1: doc.insert(at, pieces[rng() % std::size(pieces)]); break;
        case 2: doc[at] = static_cast<char>(rng() % 256); break;
        default: doc.insert(at, doc.substr(rng() % doc.size(), rng() % 40)); break;
      }
    }
    platform::PreferenceStore& store = t.engine.preferences();
    // Setting the keys back to "old" makes `changed` below count this round's writes alone.
    for (const auto& k : keys) store.set_string(k, "old");
    auto map = manipulateXMLString(doc);
    // A refused document has no map to store, so the store is only asked when the splitter gave
    // one.
    if (map && store_all_or_none(t.engine, *map, keys)) ++stored;
    int changed = 0;
    for (const auto& k : keys) changed += store.get_string(k) != "old";
    // The one case skipped here is a map that the store turned down with no key changed, which is
    // a valid outcome. Without a map, `changed` must be 0; with even one change, a key still at
    // "old" fails the comparison with the map.
    if (!map || changed != 0) {
      // Stored: every key came from the document; not stored: every key stayed.
      ASSERT_TRUE(changed == 0 ||
                  (map && std::all_of(keys.begin(), keys.end(),
                                      [&](const std::string& k) { return store.get_string(k) == map->at(k); })))
          << doc;
    }
  }
  // If no damaged document were ever stored, the check for whole writes would have tested nothing.
  EXPECT_GT(stored, 0);
  std::filesystem::remove_all(dir);
}

namespace {

// A headless game on the loading scene's engine, with the promotion document's
// address pointed at the local server.
struct Fetch : test_support::TestEngine {
  std::filesystem::path dir = test_support::fresh_prefs_dir();
  Fetch() {
    engine.set_preferences(std::make_unique<platform::PreferenceStore>(dir / "prefs", engine.log()));
    platform::Registry r(engine.types());
    r.behaviour<GetSplashLink>("GetSplashLink");
    r.behaviour<Rating>("Rating").field("serverUrl", &Rating::serverUrl);
  }
  // mainServerUrl is static and outlives the fixture, so it is cleared here; otherwise the next
  // test in the same process would start with this server's address.
  ~Fetch() {
    GetSplashLink::mainServerUrl.clear();
    std::filesystem::remove_all(dir);
  }
  platform::PreferenceStore& store() { return engine.preferences(); }
  // Runs the fetch of one GetSplashLink to its end.
  GetSplashLink& fetch(const std::string& url) {
    // The address goes in before the component exists, because the component starts its request by
    // itself once frames run.
    GetSplashLink::mainServerUrl = url;
    GetSplashLink& g = scene().create("Config").add<GetSplashLink>();
    // www is null until a request is made, so the condition tests it before reading done. EXPECT
    // is used because GoogleTest's ASSERT macros only work in functions that return void.
    EXPECT_TRUE(frames_until(
        driver, [&] { return g.www && g.www->done; }, 20))
        << url;
    return g;
  }
};

}  // namespace

TEST(Config, AGoodDocumentStoresEveryKeyDecoded) {
  test_support::PromoServer server;
  Fetch f;
  GetSplashLink& g = f.fetch(server.url("/promo.plist"));
  // No frame runs between the wait and these checks, so the values must be in the store by the
  // time done is seen.
  EXPECT_EQ(g.www->error, "");
  EXPECT_EQ(f.store().get_string("CanshowCustomPopup"), "YES");
  EXPECT_EQ(f.store().get_string("Game4Url"), "https://games.example/app?id=game4&ref=metro");
  EXPECT_EQ(f.store().get_string("Image7Url"), server.url("/icons/7.png"));

  // Rating takes its address from its own field and not from the static one. The field is set
  // after the component is added but before a frame runs.
  Rating& r = f.scene().create("Rate").add<Rating>();
  r.serverUrl = server.url("/rating.plist");
  ASSERT_TRUE(frames_until(
      f.driver, [&] { return r.www && r.www->done; }, 20));
  EXPECT_EQ(f.store().get_string("CanRate"), "YES");
}

TEST(Config, EveryMisbehaviourStoresNothingAndKeepsTheLastGoodValues) {
  test_support::PromoServer server;
  // Seven of these ten paths must end with an error text. The other three, /html, /missing-key and
  // /broken.plist, are let off that check, so for them only the unchanged store counts.
  const char* paths[] = {"/refuse",        "/404",           "/500",         "/huge",         "/html",
                         "/redirect-file", "/redirect-loop", "/missing-key", "/broken.plist", "/nothing-here"};
  for (const char* path : paths) {
    Fetch f;
    for (const auto& k : GetSplashLink::stored_keys()) f.store().set_string(k, "last good");
    GetSplashLink& g = f.fetch(server.url(path));
    for (const auto& k : GetSplashLink::stored_keys())
      EXPECT_EQ(f.store().get_string(k), "last good") << path << " " << k;
    // An error text, or a body that did not give a whole document.
    EXPECT_TRUE(!g.www->error.empty() || std::string(path) == "/html" || std::string(path) == "/missing-key" ||
                std::string(path) == "/broken.plist")
        << path;
  }
}

TEST(Config, NoAddressMakesNoRequest) {
  Fetch f;
  // The component is added by hand because fetch() would set an address and then wait for a
  // request that must not come.
  GetSplashLink& g = f.scene().create("Config").add<GetSplashLink>();
  f.frames(3);
  EXPECT_EQ(g.www, nullptr);
  EXPECT_EQ(f.engine.system<platform::Http>().running(), 0u);
}

TEST(Http, LimitsHoldAndNoFrameWaits) {
  test_support::PromoServer server;
  test_support::TestEngine t;
  auto& owner = t.scene().create("Owner").add<platform::Behaviour>();
  auto& http = t.engine.system<platform::Http>();
  platform::HttpLimits quick;
  // Two seconds is far below the 20 given to frames_until, so a request that ignored its limit
  // would make the wait fail.
  quick.total_seconds = 2;
  auto hang = http.get(owner, server.url("/hang"), quick);
  auto trickle = http.get(owner, server.url("/trickle"), quick);
  auto file = http.get(owner, "file:///etc/passwd", quick);
  // A file address is refused inside get() itself: the request is done, with an error, before a
  // frame has run.
  EXPECT_TRUE(file->done);
  EXPECT_FALSE(file->error.empty());
  t.frames(1);
  // Still running after a frame: the frame did not wait for them.
  EXPECT_FALSE(hang->done);
  EXPECT_FALSE(trickle->done);
  ASSERT_TRUE(frames_until(
      t.driver, [&] { return hang->done && trickle->done; }, 20));
  EXPECT_FALSE(hang->error.empty());
  EXPECT_FALSE(trickle->error.empty());
  // A request cut off by its limit hands over no partial body that a caller could take for a whole
  // reply.
  EXPECT_TRUE(trickle->body.empty());

  // A removed owner cancels its requests.
  auto& other = t.scene().create("Other").add<platform::Behaviour>();
  auto gone = http.get(other, server.url("/hang"), quick);
  // The handle stays usable after its owner is gone and ends like other failures, with done set
  // and an error text.
  t.scene().remove(other.object());
  t.frames(1);
  EXPECT_TRUE(gone->done);
  EXPECT_EQ(gone->error, "cancelled");
}

// One write carries the whole document, so a crash never leaves half of it on disk.
TEST(Config, ADocumentReachesTheDiskInOneWrite) {
  test_support::PromoServer server;
  Fetch f;
  int writes = 0;
  // The counter is attached after the store is built and before the fetch, so it counts only the
  // writes the fetch causes.
  f.store().set_after_write([&writes] { ++writes; });
  f.fetch(server.url("/promo.plist"));
  EXPECT_EQ(writes, 1);
  platform::Log log;
  // A second store opened on the same path reads what reached the disk; asking the first one would
  // only show what it holds in memory.
  platform::PreferenceStore on_disk(f.dir / "prefs", log);
  for (const auto& k : GetSplashLink::stored_keys()) EXPECT_EQ(on_disk.get_string(k), f.store().get_string(k)) << k;
}
