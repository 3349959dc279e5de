// The grown-ups' corner of the menu: an overlay that holds the ad buttons, opened only
// past the parental gate.
#pragma once
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"

class GrownUpsCorner : public platform::Behaviour {
 public:
  // The overlay ("Canvas"), inactive in the scene.
  platform::ObjectRef corner;

  void Open();
  void Close();
};
