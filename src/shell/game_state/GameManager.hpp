// The one record of the run: the choices and counters that stations hand to each
// other. Lives for the whole process, never saved; a restart starts from zeros.
#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Math.hpp"

class GameManager {
 public:
  // The single instance, created on first use.
  static GameManager& Instance();

  // Each field: who writes it -> who reads it.
  // The passenger at the security check: SecurityCheck (0 as it starts) -> TrainStop.
  int32_t Chraac = 0;
  // The destination last pressed at the token counter: TokenScript -> Drag's log line.
  int32_t Countries = 0;
  // What has been paid at the ticket office: Drag2 adds each note -> TicketScript
  // shows it, compares it with the price and sets it back to 0.
  int32_t Money = 0;
  // The stamp (`Mohar`) in hand at the ticket office, 1 to 4: Drag on press and on
  // landing -> TicketScript, when it lands.
  int32_t Mohar = 0;
  // No writer or reader left; kept with the record.
  int32_t Unique = 0;
  // Where the cafe's item in hand came from: Drag3 on press -> Drag3 and collisionCafe
  // put it back there.
  platform::Vec3 dft{0, 0, 0};
  // No writer or reader left; kept with the record.
  bool Character1 = false;
  bool Character2 = false;
  bool Character3 = false;
  bool Character4 = false;
  // Customers served at the cafe: DeductChrac counts, Timer and CafeScript set 0 ->
  // Timer, at zero time: a win or a loss.
  int32_t Score = 0;
  // The cafe's round is decided (won or lost): DeductChrac and Timer set it, CafeScript
  // and Timer clear it -> Timer stops the clock, DeductChrac ignores late customers.
  bool Stopped = false;
  // Pulls of the train's handle: HandleManage counts, TainScript sets 0 -> HandleManage.
  int32_t Handle = 0;
  // Strips closed in the train cab: Drag4 counts, TainScript sets 0 -> Drag4.
  int32_t Stripss = 0;
  // The floor design picked at the security check: ToppingScript -> the token counter,
  // ticket office and cafe, as an index into their `Farash` (floor designs) lists.
  int32_t FloOr = 0;
  // The chair design picked there: ToppingScript -> the token counter and ticket
  // office, as an index into their `Kursia` (chair designs) lists.
  int32_t Chairss = 0;
  // Each passenger's destination, 0-based: TokenScript -> the ticket office
  // (Set_Ticket_Info's card, TicketScript's check, its scripted player).
  std::array<int32_t, 3> chSelectedCountries{0, 0, 0};
  // The token counter was finished in this visit of the menu: TokenScript sets it,
  // MainScript clears it -> TicketScript, which asks for the tokens first without it.
  bool IsToken = false;
  // The ticket office has greeted the passengers since: TicketScript sets it, TokenScript
  // and MainScript clear it -> TicketScript.
  bool IsTicker = false;

  // Back to a new run's zeros (reset_run_state in game/RunState.hpp also resets the
  // class statics of the run).
  static void reset_for_tests();

 private:
  GameManager() = default;
  static GameManager* instance;
};
