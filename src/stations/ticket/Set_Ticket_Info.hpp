// The passenger card of the ticket office: fills itself with the current passenger's
// name, home country, destination and pictures, and owns the passenger counter that
// moves the station on from one passenger to the next.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Unshared.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"

namespace ticket {

class Set_Ticket_Info : public platform::Behaviour {
 public:
  // Index = passenger number 0..2.
  std::vector<std::string> Names;
  std::vector<std::string> countries;
  // Index = destination index 0..3.
  std::vector<std::string> destination;
  platform::ComponentRef<platform::UiImage> countryRenderer;
  platform::ComponentRef<platform::UiImage> dpRenderer;
  std::vector<platform::Picture> countrySprites;
  std::vector<platform::Picture> dpSprites;
  // The passenger being served, 0..2, for the whole run.
  static int countCHa;
  platform::ComponentRef<platform::UiText> txt1;
  platform::ComponentRef<platform::UiText> txt2;
  platform::ComponentRef<platform::UiText> txt3;

  void start() override;
  // The button "next1": once per passenger, however often it is tapped meanwhile.
  void Next1();

  // Tests start each case from a new run.
  static void reset_for_tests() { countCHa = 0; }

 private:
  platform::Unshared<bool> moving_on_{false};
};

}  // namespace ticket
