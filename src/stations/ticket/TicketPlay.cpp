/*
 * Drives the ticket office through the headless driver with taps, drags and timed waits.
 * play_ticket_station() plays one round per passenger and reads the expected answers from the
 * running game: the card texts, the price from TicketScript and the destination from GameManager.
 * A wait that times out ends the run through fail(), which logs the step and yields false. The
 * steps must keep the order of the round, since the waits look for objects that earlier steps
 * bring up.
 */
#include "stations/ticket/TicketPlay.hpp"

#include <cctype>

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/UiKeyboard.hpp"
#include "platform/ui/UiText.hpp"
#include "shell/autoplay/MapPlay.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/ticket/Set_Ticket_Info.hpp"
#include "stations/ticket/TicketScript.hpp"

using namespace ticket;

namespace ticket_play {

namespace {

constexpr const char* kCardLines[] = {"Name", "Home", "Going"};
constexpr int kNoteValues[] = {10, 20, 40, 50};
// A note's way back to the hand takes 0.4 s; a little more.
constexpr double kRearm = 0.45;

// The test is try_find alone; for pop2 the caller also checks active_in_hierarchy().
platform::GameObject* shown(platform::Engine& e, const std::string& name) { return e.scene().try_find(name); }

void tap_key(platform::HeadlessDriver& d, const std::string& key) {
  d.tap_object("Key " + key);
  d.frames(1);
}

}  // namespace

bool wait_for_passport(PlayContext& play) {
  platform::Engine& e = play.driver.engine();
  return play.driver.run_until([&] { return shown(e, "Pasport") && !shown(e, "Black"); }, 8);
}

bool open_form(PlayContext& play) {
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  d.tap_object("Pasport");
  return d.run_until([&] { return shown(e, "Key a") && !shown(e, "Pasport"); }, 3);
}

std::string card_line(PlayContext& play, int field) {
  return play.driver.engine().scene().find(kCardLines[field - 1]).need<platform::UiText>().text;
}

void type_entry(PlayContext& play, int field, const std::string& text) {
  platform::HeadlessDriver& d = play.driver;
  d.tap_object("InputField" + std::to_string(field));
  d.frames(1);
  for (char c : text) {
    // The character functions need an unsigned char value; a negative char passed directly would
    // be undefined behaviour.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ') {
      tap_key(d, "space");
    } else {
      // Letter keys are named in lower case, so "Al" is sent as shift, a, l.
      if (std::isupper(u)) tap_key(d, "shift");
      tap_key(d, std::string(1, static_cast<char>(std::tolower(u))));
    }
  }
  tap_key(d, "done");
  d.frames(2);
}

void clear_entry(PlayContext& play, int field) {
  platform::HeadlessDriver& d = play.driver;
  d.tap_object("InputField" + std::to_string(field));
  d.frames(1);
  size_t n = d.engine().scene().find("InputField" + std::to_string(field)).need<platform::UiInputField>().text.size();
  for (size_t i = 0; i < n; ++i) tap_key(d, "delete");
}

bool wait_for_payment(PlayContext& play) {
  platform::Engine& e = play.driver.engine();
  return play.driver.run_until([&] { return shown(e, "Money1") && shown(e, "Shadow1"); }, 6);
}

void give_note(PlayContext& play, int kind) {
  platform::HeadlessDriver& d = play.driver;
  const std::string k = std::to_string(kind);
  d.drag(d.point_of("Money" + k), d.point_of("Shadow" + k), 12);
  // The note has neither collider nor Drag2 until TicketScript::rearm() has run, so a second note
  // of the same kind dragged sooner would not be picked up.
  d.seconds(kRearm);
}

// A price divisible by 40 but not by 50 is paid in forties alone: 160 gives {3, 3, 3, 3}. Others
// go from the largest note down, so 150 gives {4, 4, 4}, and 200, divisible by both, gives four
// fifties. A price of 0 gives an empty list.
std::vector<int> notes_for(int price) {
  std::vector<int> kinds;
  // The largest note that still fits, but 160 is four forties.
  if (price % 40 == 0 && price % 50 != 0) return std::vector<int>(static_cast<size_t>(price / 40), 3);
  int left = price;
  // kind stays put after a note is taken, so the same note can be used again; it steps down only
  // when that note is too big for the rest.
  for (int kind = 4; kind >= 1 && left > 0;) {
    if (kNoteValues[kind - 1] <= left) {
      kinds.push_back(kind);
      left -= kNoteValues[kind - 1];
    } else {
      --kind;
    }
  }
  return kinds;
}

bool wait_for_stamping(PlayContext& play) {
  platform::Engine& e = play.driver.engine();
  return play.driver.run_until([&] { return shown(e, "Stamp1") && !shown(e, "PayDesk"); }, 4);
}

void stamp_with(PlayContext& play, int number) {
  platform::HeadlessDriver& d = play.driver;
  // The object named plain "Stamp" is the target area; the stamps to drag carry a number after the
  // name.
  platform::Vec2 area = d.engine().scene().find("Stamp").need<platform::Sprite>().world_bounds().center();
  d.drag(d.point_of("Stamp" + std::to_string(number)), area, 15);
  d.seconds(0.6);
}

bool wait_for_next(PlayContext& play) {
  platform::Engine& e = play.driver.engine();
  return play.driver.run_until(
      [&] {
        // Both tests are needed: before the slide begins nothing is tweening, and an InOutBack
        // slide runs past its end point and returns, so the position alone can be right too early.
        platform::GameObject* next = shown(e, "next1");
        return next && !platform::tween::is_tweening(*next) && next->position().x < kLeaveShownX + 0.01f;
      },
      5);
}

}  // namespace ticket_play

namespace {

bool fail(PlayContext& play, const std::string& what) {
  play.driver.engine().log().error("autoplay: ticket office: " + what);
  return false;
}

}  // namespace

bool play_ticket_station(PlayContext& play) {
  using namespace ticket_play;
  platform::HeadlessDriver& d = play.driver;
  platform::Engine& e = d.engine();
  for (int k = 0; k < 3; ++k) {
    if (!d.run_until([&] { return at_station(e); }, 5)) return fail(play, "the scene never came");
    if (k == 0) {
      d.seconds(1.6);
      play.shot("ticket_opening");
      // Started here before the token counter was played: the office sends the player
      // there first, and a child follows (the autoplay plays on from there).
      if (platform::GameObject* sent = shown(e, "pop2"); sent && sent->active_in_hierarchy()) {
        d.tap_object("OK");
        if (!d.run_until([&] { return in_scene(e, station("Token").scene); }, 5))
          return fail(play, "the token counter never came");
        return true;
      }
    }
    if (!wait_for_passport(play)) return fail(play, "the passport was never offered");
    if (k == 0) play.shot("ticket_passport");
    if (!open_form(play)) return fail(play, "the form never opened");
    for (int field = 1; field <= 3; ++field) {
      type_entry(play, field, card_line(play, field));
      if (k == 0 && field == 2) play.shot("ticket_form");
    }
    if (!wait_for_payment(play)) return fail(play, "the payment never began");
    d.seconds(0.3);
    TicketScript& ticket = TicketScript::in(e);
    // The price is drawn at random on scene load, so the notes are worked out afresh for each
    // passenger.
    std::vector<int> kinds = notes_for(ticket.price(ticket.price_index()));
    for (size_t i = 0; i < kinds.size(); ++i) {
      give_note(play, kinds[i]);
      if (k == 0 && i == 1) play.shot("ticket_payment");
    }
    if (!wait_for_stamping(play)) return fail(play, "the stamps never came");
    d.seconds(0.3);
    if (k == 0) play.shot("ticket_stamping");
    // Read before "next1" is tapped, since that tap advances countCHa. Destinations count from 0
    // and stamps from 1: destination 2 needs Stamp3.
    int right = GameManager::Instance().chSelectedCountries.at(static_cast<size_t>(Set_Ticket_Info::countCHa)) + 1;
    stamp_with(play, right);
    if (!wait_for_next(play)) return fail(play, "the stamp never landed");
    if (k == 0) play.shot("ticket_stamped");
    d.tap_object("next1");
    d.frames(3);
  }
  if (!d.run_until([&] { return in_scene(e, scenes::kMap); }, 5)) return fail(play, "the map never came back");
  return true;
}
