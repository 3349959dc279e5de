/*
 * Ties the token counter to the program: it gives TokenScript's fields and handlers the names
 * under which the registry knows them, and bundles that registration with the scripted player.
 */
#include "stations/token/TokenRegistry.hpp"

#include "platform/scene/Registry.hpp"
#include "stations/token/TokenPlay.hpp"
#include "stations/token/TokenScript.hpp"

using namespace token;

void register_token_behaviours(platform::Registry& registry) {
  // The passenger counter is not among the fields, so it keeps its initial 0.
  registry.behaviour<TokenScript>("TokenScript")
      .field("Tokens", &TokenScript::Tokens)
      .field("Chracss", &TokenScript::Chracss)
      .field("Black", &TokenScript::Black)
      .field("Farash", &TokenScript::Farash)
      .field("Kursia", &TokenScript::Kursia)
      .op("Blackdone1", &TokenScript::Blackdone1)
      .op("TokenBtn", &TokenScript::TokenBtn)
      .op("Next_Passenger", &TokenScript::Next_Passenger)
      .op("Come_Character", &TokenScript::Come_Character)
      .op("Next11", &TokenScript::Next11);
}

// The registration function is handed over uncalled.
StationModule token_station() { return {"Token", register_token_behaviours, play_token_station}; }
