// A station still being built: its title card, and the station's own ways back to the
// map or menu (the held back key, and a back button for small hands).
#pragma once
#include "platform/engine/Behaviour.hpp"

class StationPlaceholder : public platform::Behaviour {
 public:
  // Build index the back key leads to.
  int back_scene = 2;

  void update() override;
  void Back();
};
