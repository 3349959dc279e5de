/*
 * Runs a settings panel that opens only through the link gate. Open() hands the gate a callback
 * that puts the panel into a known state: confirmation and demo page hidden, note empty, labels
 * fresh. The switches change the sound setting first and then redraw both labels from it. A start
 * over takes two steps, AskStartOver() and then StartOver() or KeepProgress(). Scene references
 * may lead nowhere, so each is tried before use.
 */
#include "promo/GrownUpsCorner.hpp"

#include "platform/ads/AdNetworks.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/LinkGate.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/settings/SoundSettings.hpp"

namespace {

void set_active(platform::ObjectRef& ref, bool on) {
  if (auto* o = ref.try_get()) o->set_active(on);
}

}  // namespace

void GrownUpsCorner::Open() {
  auto* gate = engine().try_system<platform::LinkGate>();
  if (!gate) return;
  // The answer may come after this component is gone, so the callback holds a reference it can
  // test instead of a bare pointer.
  platform::ComponentRef<GrownUpsCorner> self = *this;
  gate->ask([self] {
    GrownUpsCorner* me = self.try_get();
    if (!me) return;
    set_active(me->confirm, false);
    set_active(me->demo_ads, false);
    set_active(me->corner, true);
    if (auto* n = me->note.try_get()) n->text.clear();
    const bool demo = me->demo_configured();
    auto* demo_button = me->demo_ads_button.try_get();
    if (demo_button) demo_button->set_active(demo);
    if (auto* close = me->close_button.try_get()) {
      platform::Vec3 at = close->local_position();
      // With the demo button at x = 150 the close button goes to -150; without demo ads it goes to
      // 0. Its y and z stay.
      at.x = demo && demo_button ? -demo_button->local_position().x : 0;
      close->set_local_position(at);
    }
    me->show_labels();
  });
}

void GrownUpsCorner::Close() {
  set_active(demo_ads, false);
  set_active(corner, false);
}

bool GrownUpsCorner::demo_configured() {
  auto* ads = engine().try_system<platform::ads::AdNetworks>();
  return ads && ads->backend() == "demo";
}

void GrownUpsCorner::show_labels() {
  auto label = [&](platform::ComponentRef<platform::UiText>& text, const char* what, bool music) {
    if (auto* t = text.try_get())
      t->text = std::string(what) + (sound_settings::on(engine(), music) ? ": on" : ": off");
  };
  label(music_label, "Music", true);
  label(sounds_label, "Sounds", false);
}

void GrownUpsCorner::ToggleMusic() {
  // The flag picks the switch: true is music, false is sounds.
  sound_settings::set(engine(), true, !sound_settings::on(engine(), true));
  show_labels();
}

void GrownUpsCorner::ToggleSounds() {
  sound_settings::set(engine(), false, !sound_settings::on(engine(), false));
  show_labels();
}

void GrownUpsCorner::AskStartOver() { set_active(confirm, true); }

void GrownUpsCorner::KeepProgress() { set_active(confirm, false); }

void GrownUpsCorner::StartOver() {
  reset_progress(engine());
  set_active(confirm, false);
  if (auto* n = note.try_get()) n->text = "Started over: the stations wait to be played again.";
  engine().log().info("grown-ups' corner: the game's progress was reset");
}

void GrownUpsCorner::OpenDemoAds() {
  // Tested again here, since the method can be called whatever the button shows.
  if (!demo_configured()) return;
  set_active(demo_ads, true);
}

void GrownUpsCorner::CloseDemoAds() { set_active(demo_ads, false); }

void GrownUpsCorner::reset_progress(platform::Engine& engine) {
  platform::PreferenceStore* store = engine.try_preferences();
  if (!store) return;
  // One write: after a crash the game has started over wholly or not at all.
  platform::PrefValues cleared{{"coincollected", 0}};
  // Stations without an unlock key are skipped. Keys that are not put into cleared are not part of
  // the write.
  for (const StationInfo& s : stations(engine))
    if (s.unlock_key) cleared.emplace(s.unlock_key, 0);
  store->set_all(cleared);
}
