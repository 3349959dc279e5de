/*
 * Ties names to the C++ members of the three ticket behaviours and packs this table, with the
 * scripted player, into the station's module. A field entry pairs a name with a data member, an op
 * entry pairs a name with a method. ticket_station() hands over register_ticket_behaviours() as a
 * function to be called later, so building the module registers nothing by itself.
 */
#include "stations/ticket/TicketRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "stations/ticket/TicketPlay.hpp"
#include "stations/ticket/Drag2.hpp"
#include "stations/ticket/Set_Ticket_Info.hpp"
#include "stations/ticket/TicketScript.hpp"

using namespace ticket;

void register_ticket_behaviours(platform::Registry& registry) {
  // The names are plain strings that the compiler cannot compare with the scene data: a renamed
  // member needs only its pointer changed here, while a changed string breaks whatever still uses
  // the old name. A1 to A4 are listed as fields, but TicketScript::start() assigns them 200, 150,
  // 160 and 100.
  registry.behaviour<TicketScript>("TicketScript")
      .field("Textsss", &TicketScript::Textsss)
      .field("Chrac", &TicketScript::Chrac)
      .field("Stampss", &TicketScript::Stampss)
      .field("datas", &TicketScript::datas)
      .field("Money", &TicketScript::Money)
      .field("MoneyHand", &TicketScript::MoneyHand)
      .field("MoneyPay", &TicketScript::MoneyPay)
      .field("BlackScreen", &TicketScript::BlackScreen)
      .field("Amountss", &TicketScript::Amountss)
      .field("Mohrain", &TicketScript::Mohrain)
      .field("Pass", &TicketScript::Pass)
      .field("Black", &TicketScript::Black)
      .field("A1", &TicketScript::A1)
      .field("A2", &TicketScript::A2)
      .field("A3", &TicketScript::A3)
      .field("A4", &TicketScript::A4)
      .field("Farash", &TicketScript::Farash)
      .field("Kursia", &TicketScript::Kursia)
      .field("Check1", &TicketScript::Check1)
      .field("Check2", &TicketScript::Check2)
      .field("Check3", &TicketScript::Check3)
      .field("CheckDel", &TicketScript::CheckDel)
      .field("pop1", &TicketScript::pop1)
      .field("pop2", &TicketScript::pop2)
      .op("Blackdone1", &TicketScript::Blackdone1)
      .op("Passsword", &TicketScript::Passsword)
      .op("PasportBtn", &TicketScript::PasportBtn)
      .op("CheckVal", &TicketScript::CheckVal)
      .op("CheckVal1", &TicketScript::CheckVal1)
      .op("CheckVal2", &TicketScript::CheckVal2)
      .op("CircleDone", &TicketScript::CircleDone)
      .op("CheckMoney", &TicketScript::CheckMoney)
      .op("Retry", &TicketScript::Retry)
      .op("Paisa1", &TicketScript::Paisa1)
      .op("Paisa2", &TicketScript::Paisa2)
      .op("Paisa3", &TicketScript::Paisa3)
      .op("Paisa4", &TicketScript::Paisa4)
      .op("Balak", &TicketScript::Balak)
      .op("StampDone", &TicketScript::StampDone)
      .op("KeyClick", &TicketScript::KeyClick)
      .op("OK", &TicketScript::OK)
      .op("Next11", &TicketScript::Next11);
  // countCHa is left out because it is static run state that must outlast a scene load, not data
  // belonging to one card.
  registry.behaviour<Set_Ticket_Info>("Set_Ticket_Info")
      .field("Names", &Set_Ticket_Info::Names)
      .field("countries", &Set_Ticket_Info::countries)
      .field("destination", &Set_Ticket_Info::destination)
      .field("countryRenderer", &Set_Ticket_Info::countryRenderer)
      .field("dpRenderer", &Set_Ticket_Info::dpRenderer)
      .field("countrySprites", &Set_Ticket_Info::countrySprites)
      .field("dpSprites", &Set_Ticket_Info::dpSprites)
      .field("txt1", &Set_Ticket_Info::txt1)
      .field("txt2", &Set_Ticket_Info::txt2)
      .field("txt3", &Set_Ticket_Info::txt3)
      .op("Next1", &Set_Ticket_Info::Next1);
  // Drag2 has no entries because it takes what it needs from its note's tag and the kKinds table,
  // and its public methods are overrides rather than named calls.
  registry.behaviour<Drag2>("Drag2");
}

StationModule ticket_station() { return {"Ticketoffice", register_ticket_behaviours, play_ticket_station}; }
