// The token counter: three passengers, one destination button each; the machine hands
// out each passenger's own token and the choices go to the ticket office.
#pragma once
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"

namespace token {

class TokenScript : public platform::Behaviour {
 public:
  // Index = passenger number 0..2.
  std::vector<platform::Picture> Tokens;
  std::vector<platform::ObjectRef> Chracss;
  // The opening cover the scene shows itself.
  platform::ObjectRef Black;
  // `Farash`: the floor designs, `Kursia`: the chair designs; indexed by the game
  // state's FloOr and Chairss, the choices made at the security check.
  std::vector<platform::Picture> Farash;
  std::vector<platform::Picture> Kursia;

  void start() override;
  // Leaves for the map while the back key is held.
  void update() override;

  // Bound to the end of the opening cover's clip.
  void Blackdone1();
  // A destination button, Select = 1..4 ("canada", "china", "turkey", "USA").
  void TokenBtn(int Select);
  // The button "next1".
  void Next_Passenger();
  void Come_Character();
  // Unlocks the ticket office and returns to the map.
  void Next11();

  // The passenger being served, 0..3.
  int passenger() const { return countCh; }

 private:
  platform::Routine Blackstop2();
  // Buttons of the machine on (choosing) or off (token shown).
  void machine_buttons(bool on);

  int countCh = 0;
};

}  // namespace token
