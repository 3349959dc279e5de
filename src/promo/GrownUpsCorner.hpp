// The grown-ups' corner of the menu, opened only past the parental gate: music and
// sounds on or off, a start over (after a confirmation) that locks the stations again,
// the privacy policy (through the gate again, as every link), what the game collects,
// and the demo ads' page only when the demo ad backend is configured.
#pragma once
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/ui/UiText.hpp"

class GrownUpsCorner : public platform::Behaviour {
 public:
  // The corner's panel, inactive in the scene.
  platform::ObjectRef corner;
  // The confirmation of a start over, inside the corner, inactive.
  platform::ObjectRef confirm;
  // The demo ads' page ("Canvas") and the corner's button to it.
  platform::ObjectRef demo_ads;
  platform::ObjectRef demo_ads_button;
  // "Back to the game": beside the demo ads' button, mirrored across the card's
  // middle, or alone in the middle.
  platform::ObjectRef close_button;
  // The switches' labels ("Music: on"), and the line that says the game started over.
  platform::ComponentRef<platform::UiText> music_label;
  platform::ComponentRef<platform::UiText> sounds_label;
  platform::ComponentRef<platform::UiText> note;

  void Open();
  void Close();
  void ToggleMusic();
  void ToggleSounds();
  void AskStartOver();
  void StartOver();
  void KeepProgress();
  void OpenDemoAds();
  void CloseDemoAds();

  // Every station locked again, the coins gone; settings and the rating stay.
  static void reset_progress(platform::Engine& engine);

 private:
  void show_labels();
  bool demo_configured();
};
