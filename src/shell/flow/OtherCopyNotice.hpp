// The menu's word to a grown-up when another copy of the game holds the preference
// store: this copy plays on, but nothing it does is kept. Shows its banner (inactive in
// the scene) only then.
#pragma once
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"

class OtherCopyNotice : public platform::Behaviour {
 public:
  platform::ObjectRef banner;
  void start() override;
};
