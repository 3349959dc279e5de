// The rating popup: shown at scene start when the configuration says "YES"; its
// button asks a grown-up (the parental gate) and only then opens the game's rating
// page, remembers that it was rated and gives the child 1000 coins.
#pragma once
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"

class CheckRating : public platform::Behaviour {
 public:
  platform::ObjectRef incentiveRating;
  void start() override;
  // The popup's close control: hides it until the next scene start.
  void Close();
};

class IncentiveRate : public platform::Behaviour {
 public:
  void Clicked();
};
