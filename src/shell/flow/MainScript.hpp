// The main menu: starts the music, offers play, privacy and more games; the held
// back key quits.
#pragma once
#include <string>

#include "platform/engine/Behaviour.hpp"

class MainScript : public platform::Behaviour {
 public:
  void start() override;
  void update() override;

  void Next();
  void P();
  void M();

 private:
  // Every link out of the game goes through the parental gate first.
  void open_link(const std::string& setting);
};
