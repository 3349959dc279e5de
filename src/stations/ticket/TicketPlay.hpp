// The ticket office played as a child would, in steps that play tests reuse: wait for
// the passport, open the form, type each card line on the in-game keyboard, pay with
// the notes, stamp the passport, press "next1".
#pragma once
#include <string>
#include <vector>

#include "shell/autoplay/PlayContext.hpp"

namespace ticket_play {

// Until the opening is over and the passport is offered; false on timeout.
bool wait_for_passport(PlayContext& play);
// Presses the passport and waits for the keyboard.
bool open_form(PlayContext& play);
// Taps the field (1..3), then types the text key by key (shift before a capital),
// then the done key.
void type_entry(PlayContext& play, int field, const std::string& text);
// Removes what the field holds with the delete key.
void clear_entry(PlayContext& play, int field);
// The card line that field 1..3 copies.
std::string card_line(PlayContext& play, int field);
// Until the payment panel is up; false on timeout.
bool wait_for_payment(PlayContext& play);
// Drags the note of kind 1..4 onto its outline, then waits out its re-arm.
void give_note(PlayContext& play, int kind);
// The kinds of note that pay the price exactly.
std::vector<int> notes_for(int price);
// Until the stamps are in the rack; false on timeout.
bool wait_for_stamping(PlayContext& play);
// Drags stamp 1..4 over the passport's stamp area and lets go there.
void stamp_with(PlayContext& play, int number);
// Until "next1" has slid in; false on timeout.
bool wait_for_next(PlayContext& play);

}  // namespace ticket_play

// The whole station, from its first frame until the map is loaded again.
bool play_ticket_station(PlayContext& play);
