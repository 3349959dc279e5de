/*
 * Shows one passenger per scene load and reloads the scene until three have been served. countCHa
 * is static so that it survives the reload; start() uses it to choose the name, country and dp
 * picture, while the passenger's entry in chSelectedCountries chooses the destination.
 */
#include "stations/ticket/Set_Ticket_Info.hpp"

#include "helpers/morvek.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"

namespace ticket {

using morvek_namespace::morvek;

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

namespace {
// Long enough for the press's click to be heard before the scene goes.
constexpr double kClickHeard = 0.25;
}  // namespace

void Set_Ticket_Info::Next1() {
  if (moving_on_) return;
  moving_on_ = true;
  morvek::click(engine());
  // Going from 0 to 1 or from 1 to 2 reloads the scene for the next passenger; reaching 3 sets the
  // counter back to 0 and finishes the station.
  countCHa += 1;
  if (countCHa <= 2) {
    invoke(
        kClickHeard, [this] { engine().reload_scene(); }, "Next1");
    return;
  }
  countCHa = 0;
  engine().log().info("scene completed...");
  finish_station(engine());
  invoke(
      kClickHeard, [this] { engine().load_scene(scenes::kMap); }, "Next1");
}

}  // namespace ticket
