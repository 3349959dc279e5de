/*
 * Runs one passenger's visit in stages: passport, form, payment, stamping. A stage ends in a
 * callback that starts a routine, and the routine swaps the panels for the next one. AA, drawn in
 * start(), ties together the price, the ticket picture and the amount picture, while
 * GameManager::Money holds the running total that Drag2 adds to before it calls CheckMoney().
 * Whose visit it is comes from Set_Ticket_Info::countCHa. Hints are armed for the passport, the
 * payment, the right stamp and "next1" as each comes up.
 */
#include "stations/ticket/TicketScript.hpp"

#include <cctype>

#include "helpers/morvek.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/hint/Hint.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/store/PreferenceStore.hpp"
#include "platform/tween/PresetTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/UiInputField.hpp"
#include "promo/EndCard.hpp"
#include "shell/flow/Stations.hpp"
#include "shell/game_state/GameManager.hpp"
#include "stations/ticket/Drag2.hpp"
#include "stations/ticket/Set_Ticket_Info.hpp"

namespace ticket {

using morvek_namespace::morvek;
using platform::GameObject;
namespace tween = platform::tween;

namespace {

// Where a used stamp jumps to, in the rack's coordinates: off to the right.
constexpr platform::Vec3 kStampAway{7, 1, 1};
constexpr const char* kPriceLogs[] = {"A", "B", "C", "D"};
// The total as the display shows it: green while it can still come right, red once it
// is past the price.
constexpr platform::Color kTotalOk{0.48f, 0.8f, 0.35f, 1};
constexpr platform::Color kTotalOver{0.95f, 0.33f, 0.3f, 1};
// Entry i pairs with entry i of kTyped; CircleDone() walks both together.
constexpr const char* kFields[] = {"InputField1", "InputField2", "InputField3"};
// Where the typed text stays when the fields go with the completed form.
constexpr const char* kTyped[] = {"Typed1", "Typed2", "Typed3"};

// A child cannot be expected to know letter case.
bool same_ignoring_case(const std::string& a, const std::string& b) {
  // Lengths must match too, so a stray space makes the answer wrong, while "anna" is accepted for
  // "Anna".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

platform::Sprite& sprite(platform::Scene& s, const char* name) { return s.find(name).need<platform::Sprite>(); }

}  // namespace

// Drag2 and the autoplay reach the script this way. With several live ones the first is taken;
// with none it throws.
TicketScript& TicketScript::in(platform::Engine& engine) {
  auto found = engine.scene().live_components<TicketScript>();
  if (found.empty()) throw platform::Missing("behaviour TicketScript in the scene");
  return *found.front();
}

int32_t TicketScript::price(int index) const {
  switch (index) {
    case 0: return A1;
    case 1: return A2;
    case 2: return A3;
    case 3: return A4;
    default: return 0;
  }
}

void TicketScript::start() {
  GameManager& gm = GameManager::Instance();
  // A player who has not done the token counter gets pop2. Otherwise pop1 appears once: IsTicker
  // is set with it, so the reloads for the second and third passenger skip it.
  if (!gm.IsToken) {
    pop2.get().set_active(true);
  } else if (!gm.IsTicker) {
    gm.IsTicker = true;
    pop1.get().set_active(true);
  }
  A1 = 200;
  A2 = 150;
  A3 = 160;
  A4 = 100;
  // Money lives in GameManager, not in this scene, so the last passenger's payment would otherwise
  // count toward this one.
  gm.Money = 0;
  AA = engine().random().range(0, 3);
  Chrac.at(static_cast<size_t>(Set_Ticket_Info::countCHa)).get().set_active(true);
  platform::Scene& s = scene();
  sprite(s, "Floor").image = Farash.at(static_cast<size_t>(gm.FloOr));
  sprite(s, "Chairs").image = Kursia.at(static_cast<size_t>(gm.Chairss));
}

void TicketScript::update() {
  if (platform::input::back_key_held(engine())) engine().load_scene(scenes::kMenu);
}

void TicketScript::Blackdone1() { start_routine(Blackstop2()); }

platform::Routine TicketScript::Blackstop2() {
  co_await platform::wait(2.0);
  Black.get().set_active(false);
  Pass.get().set_active(true);
  platform::hint::arm_tap(Pass.get());
}

void TicketScript::Passsword() { Pass.get().set_active(true); }

void TicketScript::PasportBtn() { start_routine(PasportBtn_routine()); }

platform::Routine TicketScript::PasportBtn_routine() {
  morvek::click(engine());
  morvek::hit(engine(), "Pasport");
  BlackScreen.at(0).get().set_active(true);
  BlackScreen.at(2).get().set_active(true);
  platform::hint::disarm(Pass.get());
  co_await platform::wait(0.1);
  Pass.get().set_active(false);
}

// Shared by the three form fields. Entry names the flag, the pair of marks, the field, the log
// text and the praise; marks[1] is for right and marks[0] for wrong, and one is switched off as
// the other comes on. A wrong answer leaves the field open for another try, a right one locks it.
void TicketScript::check_entry(const Entry& entry, size_t reference, const std::string& Enter) {
  // An edit ended before anything was typed (a tap elsewhere, done pressed again) is
  // not an answer.
  if (Enter.empty()) return;
  platform::Scene& s = scene();
  const std::vector<platform::ObjectRef>& marks = this->*entry.marks;
  if (same_ignoring_case(Textsss.at(reference).get().text, Enter)) {
    this->*entry.flag = true;
    engine().log().info(entry.log);
    s.find(entry.field).need<platform::UiInputField>().interactable = false;
    entry.praise(engine());
    marks.at(1).get().set_active(true);
    marks.at(0).get().set_active(false);
  } else {
    marks.at(0).get().set_active(true);
    marks.at(1).get().set_active(false);
    s.find("Oh").need<platform::Sound>().play();
  }
  // A, B and C can come true in any order, so the check follows each answer, and whichever is last
  // starts the circle.
  if (A && B && C) {
    sprite(s, "Circle").set_enabled(true);
    sprite(s, "Circle1").set_enabled(true);
    s.find("Circle1").need<platform::PresetTweens>();
    tween::play_presets(engine(), "1");
    CheckDel.get().set_active(false);
  }
}

void TicketScript::CheckVal(std::string Enter) {
  check_entry({&TicketScript::A, &TicketScript::Check1, "InputField1", "Text1", morvek::nice}, 0, Enter);
}

void TicketScript::CheckVal1(std::string Enter) {
  check_entry({&TicketScript::B, &TicketScript::Check2, "InputField2", "Text2", morvek::amazing_u}, 1, Enter);
}

void TicketScript::CheckVal2(std::string Enter) {
  check_entry({&TicketScript::C, &TicketScript::Check3, "InputField3", "Text3", morvek::fantastic}, 2, Enter);
}

void TicketScript::CircleDone() {
  morvek::splendid(engine());
  morvek::particles_2(engine());
  platform::Scene& s = scene();
  s.remove(s.find("Circle"));
  datas.at(0).get().set_active(false);
  datas.at(1).get().set_active(true);
  sprite(s, "Data1").image = Money.at(static_cast<size_t>(AA));
  // The order matters: the text is read from the field, which is removed right after.
  for (size_t i = 0; i < 3; ++i) {
    GameObject& field = s.find(kFields[i]);
    s.find(kTyped[i]).need<platform::UiText>().text = field.need<platform::UiInputField>().text;
    s.remove(field);
  }
  start_routine(Circle2());
}

platform::Routine TicketScript::Circle2() {
  co_await platform::wait(1.5);
  BlackScreen.at(0).get().set_active(false);
  BlackScreen.at(1).get().set_active(true);
  // The first three children of Canvas stay hidden during payment; BlackDone() shows them again.
  canvas_children(false);
  sprite(scene(), "Amount1").image = Amountss.at(static_cast<size_t>(AA));
  show_payment_hint();
}

// Clears the earlier hints, then arms at most one. With a price of 160 and 50 paid, 110 is left,
// so the fifty is pointed to its outline Shadow4; with 170 paid the sum is past the price and
// "retry" is hinted instead. Nothing is armed when the sum is exact.
void TicketScript::show_payment_hint() {
  static constexpr int32_t kValues[] = {10, 20, 40, 50};
  platform::Scene& s = scene();
  GameObject* retry = s.try_find("retry");
  if (retry) platform::hint::disarm(*retry);
  for (const platform::ObjectRef& note : MoneyHand)
    if (GameObject* n = note.try_get()) platform::hint::disarm(*n);
  if (AA < 0 || AA > 3) return;
  const int32_t left = price(AA) - GameManager::Instance().Money;
  if (left == 0) return;
  if (left < 0) {
    if (retry) platform::hint::arm_tap(*retry);
    return;
  }
  // Every price is whole tens: the largest note that fits always leaves a sum that can be paid.
  for (size_t kind = 4; kind-- > 0;) {
    if (kValues[kind] > left) continue;
    GameObject* note = MoneyHand.at(kind).try_get();
    GameObject* outline = s.try_find("Shadow" + std::to_string(kind + 1));
    if (note && outline) platform::hint::arm_drag(*note, *outline);
    return;
  }
}

void TicketScript::canvas_children(bool shown) {
  GameObject& canvas = scene().find("Canvas");
  for (size_t i = 0; i < 3; ++i) canvas.child(i).set_active(shown);
}

// Expects Money to include the note just given. At a price of 150, a total of 140 stays green and
// waits, 150 goes on to stamping, and 160 turns red and brings up "retry".
void TicketScript::CheckMoney() {
  GameManager& gm = GameManager::Instance();
  platform::UiText& total = Textsss.at(3).get();
  total.text = std::to_string(gm.Money);
  engine().log().info("AA val" + std::to_string(AA));
  if (AA < 0 || AA > 3) return;
  int32_t due = price(AA);
  total.color = gm.Money > due ? kTotalOver : kTotalOk;
  if (gm.Money == due) {
    engine().log().info(kPriceLogs[AA]);
    start_routine(BlackDone());
    morvek::fantastic(engine());
    morvek::particles_3(engine());
  } else if (gm.Money > due) {
    engine().log().info("Limit Exceed");
    tween::scale(scene().find("retry"), {1, 1, 0}, 1.0f).ease(tween::Ease::InOutBack);
    scene().find("Fail").need<platform::Sound>().play();
  }
  show_payment_hint();
}

// Starts the payment over without going through CheckMoney(), so the text and colour are reset
// here. The notes in the hand need nothing, as rearm() brings them back on its own.
void TicketScript::Retry() {
  morvek::click(engine());
  GameManager::Instance().Money = 0;
  Textsss.at(3).get().text = std::to_string(0);
  Textsss.at(3).get().color = kTotalOk;
  // The notes given so far go back with the total.
  for (platform::ObjectRef& paid : MoneyPay) paid.get().need<platform::Sprite>().set_enabled(false);
  tween::scale(scene().find("retry"), {0, 0, 0}, 1.0f).ease(tween::Ease::InOutBack);
  show_payment_hint();
}

// One callable name per kind of note; Drag2 picks among them through its table. The kinds count
// from 1 up to the moment rearm() indexes MoneyHand.
void TicketScript::Paisa1() { start_routine(Paise1Done()); }
void TicketScript::Paisa2() { start_routine(Paise2Done()); }
void TicketScript::Paisa3() { start_routine(Paise3Done()); }
void TicketScript::Paisa4() { start_routine(Paise4Done()); }

platform::Routine TicketScript::Paise1Done() { return rearm(1); }
platform::Routine TicketScript::Paise2Done() { return rearm(2); }
platform::Routine TicketScript::Paise3Done() { return rearm(3); }
platform::Routine TicketScript::Paise4Done() { return rearm(4); }

platform::Routine TicketScript::rearm(size_t kind) {
  co_await platform::wait(0.4);
  // Looked up after the wait, in which the note may have been removed; then there is nothing to
  // bring back.
  GameObject* note = MoneyHand.at(kind - 1).try_get();
  if (!note) co_return;
  note->need<platform::Sprite>().set_enabled(true);
  note->add<Drag2>();
}

void TicketScript::Balak() { start_routine(BlackDone()); }

// Removing the notes first keeps a further payment from being made during the half second before
// the panels change. Then the screens swap back, the total is switched off and the stamp rack
// appears.
platform::Routine TicketScript::BlackDone() {
  platform::Scene& s = scene();
  for (const char* name : {"Money1", "Money2", "Money3", "Money4"}) s.remove(s.find(name));
  canvas_children(true);
  co_await platform::wait(0.5);
  BlackScreen.at(1).get().set_active(false);
  BlackScreen.at(0).get().set_active(true);
  datas.at(1).get().set_active(false);
  Mohrain.get().set_active(true);
  Textsss.at(3).get().set_enabled(false);
  // Stamp names count from 1, destinations from 0: destination 2 hints Stamp3 toward the area
  // named "Stamp".
  GameObject& right = s.find("Stamp" + std::to_string(stamp_destination() + 1));
  platform::hint::arm_drag(right, s.find("Stamp"));
}

int TicketScript::stamp_destination() const {
  return GameManager::Instance().chSelectedCountries.at(static_cast<size_t>(Set_Ticket_Info::countCHa));
}

platform::Picture TicketScript::stamp_imprint(int destination) const {
  return Stampss.at(static_cast<size_t>(destination));
}

void TicketScript::StampDone() {
  // From the landing on the rack takes no press: the stamp that leaves is the one
  // that landed.
  for (GameObject* stamp : Mohrain.get().children())
    if (auto* collider = stamp->get<platform::BoxCollider>()) collider->set_enabled(false);
  start_routine(MoharDone());
}

platform::Routine TicketScript::MoharDone() {
  // Copied before the wait, so a later change of Mohar cannot alter which stamp jumps away.
  const int32_t mohar = GameManager::Instance().Mohar;
  engine().log().info(std::to_string(mohar));
  co_await platform::wait(1.0);
  morvek::particles_1(engine());
  tween::jump_local(scene().find("Stamp" + std::to_string(mohar)), kStampAway, 1.0f, 1, 1.0f);
  co_await platform::wait(0.2);
  platform::Scene& s = scene();
  Mohrain.get().set_active(false);
  s.remove(s.find("TvScreen"));
  tween::move_x(s.find("next1"), kLeaveShownX, 1.0f).ease(tween::Ease::InOutBack);
  platform::hint::arm_tap(s.find("next1"));
  // The station's end: the last passenger's stamp.
  if (Set_Ticket_Info::countCHa == 2) EndCard::make(engine());
}

void TicketScript::KeyClick() { morvek::click(engine()); }

void TicketScript::OK() {
  // Further taps during the quarter second before the load would repeat the click and ask for a
  // second load.
  if (leaving_) return;
  leaving_ = true;
  morvek::click(engine());
  // Long enough for the click to be heard before the scene goes.
  invoke(
      0.25, [this] { engine().load_scene(station("Token").scene); }, "OK");
}

// Finishes the station at once, without the delay or the passenger count of
// Set_Ticket_Info::Next1().
void TicketScript::Next11() {
  finish_station(engine());
  engine().load_scene(scenes::kMap);
}

}  // namespace ticket
