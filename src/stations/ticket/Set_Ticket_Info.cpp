#include "stations/ticket/Set_Ticket_Info.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"

int Set_Ticket_Info::countCHa = 0;

void Set_Ticket_Info::start() {
  const size_t c = static_cast<size_t>(countCHa);
  const size_t d = static_cast<size_t>(GameManager::Instance().chSelectedCountries.at(c));
  engine().log().info(std::to_string(c));
  txt1.get().text = Names.at(c);
  txt2.get().text = countries.at(c);
  txt3.get().text = destination.at(d);
  countryRenderer.get().picture = countrySprites.at(d);
  dpRenderer.get().picture = dpSprites.at(c);
}

void Set_Ticket_Info::Next1() {
  countCHa += 1;
  if (countCHa <= 2) {
    engine().reload_scene();
    return;
  }
  countCHa = 0;
  engine().log().info("scene completed...");
  finish_station(engine());
  engine().load_scene(scenes::kMap);
}
