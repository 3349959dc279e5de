// The ticket office's station controller: the opening, the passport, the ticket form,
// the payment in bank notes and the passport stamp, for one passenger per scene load.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "helpers/StampDesk.hpp"
#include "platform/core/Unshared.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "platform/time/Routine.hpp"
#include "platform/ui/UiText.hpp"

namespace ticket {

class TicketScript : public platform::Behaviour, public StampDesk {
 public:
  // [0..2]: the card texts the three entries must equal; [3]: the payment total.
  std::vector<platform::ComponentRef<platform::UiText>> Textsss;
  // Index = passenger number countCHa.
  std::vector<platform::ObjectRef> Chrac;
  // Passport imprints, index = destination index.
  std::vector<platform::Picture> Stampss;
  // [0]: hidden once the form is complete; [1]: shown from then until paid.
  std::vector<platform::ObjectRef> datas;
  // Price pictures for "Data1", index = AA.
  std::vector<platform::Picture> Money;
  // Bank notes in the hand and on the counter, index = kind - 1.
  std::vector<platform::ObjectRef> MoneyHand;
  std::vector<platform::ObjectRef> MoneyPay;
  // [0]: form and stamping, [1]: payment, [2]: from the passport press on.
  std::vector<platform::ObjectRef> BlackScreen;
  // Amount pictures for "Amount1", index = AA.
  std::vector<platform::Picture> Amountss;
  platform::ObjectRef Mohrain;
  platform::ObjectRef Pass;
  platform::ObjectRef Black;
  // Ticket prices for AA = 0..3; reset when the scene starts.
  int32_t A1 = 0;
  int32_t A2 = 0;
  int32_t A3 = 0;
  int32_t A4 = 0;
  // `Farash`: the floor designs, `Kursia`: the chair designs; indexed by the game
  // state's FloOr and Chairss, the choices made at the security check.
  std::vector<platform::Picture> Farash;
  std::vector<platform::Picture> Kursia;
  // Marks beside each entry: [0] wrong, [1] right.
  std::vector<platform::ObjectRef> Check1;
  std::vector<platform::ObjectRef> Check2;
  std::vector<platform::ObjectRef> Check3;
  platform::ObjectRef CheckDel;
  platform::ObjectRef pop1;
  platform::ObjectRef pop2;

  void start() override;
  // Back to the main menu while the back key is held.
  void update() override;

  // The end of the opening cover's clip.
  void Blackdone1();
  void Passsword();
  // The passport's button.
  void PasportBtn();
  // The end of an edit of "InputField1", "InputField2", "InputField3".
  void CheckVal(std::string Enter);
  void CheckVal1(std::string Enter);
  void CheckVal2(std::string Enter);
  // The end of the tweens "1" that the completed form starts.
  void CircleDone();
  // The payment.
  void CheckMoney();
  void Retry();
  // `Paisa1`..`Paisa4`: a note of that kind (1 to 4) was paid in; its note in the
  // hand is re-armed (shown and draggable again) a moment later.
  void Paisa1();
  void Paisa2();
  void Paisa3();
  void Paisa4();
  void Balak();
  // The right stamp has landed on the passport.
  void StampDone() override;
  int stamp_destination() const override;
  platform::Picture stamp_imprint(int destination) const override;
  // Every key of the form's keyboard.
  void KeyClick();
  // pop2's button: to the token counter.
  void OK();
  void Next11();

  // This passenger's price index, 0..2.
  int price_index() const { return AA; }
  // The price for a price index; 0 for none.
  int32_t price(int index) const;
  // The hand shows the note that brings the total nearest the price, or retry.
  void show_payment_hint();

  // The controller of the running scene; throws Missing when it has none.
  static TicketScript& in(platform::Engine& engine);

 private:
  struct Entry {
    bool TicketScript::*flag;
    std::vector<platform::ObjectRef> TicketScript::*marks;
    const char* field;
    const char* log;
    void (*praise)(platform::Engine&);
  };
  void check_entry(const Entry& entry, size_t reference, const std::string& Enter);
  void canvas_children(bool shown);
  platform::Routine Blackstop2();
  platform::Routine PasportBtn_routine();
  platform::Routine Circle2();
  platform::Routine BlackDone();
  platform::Routine MoharDone();
  platform::Routine Paise1Done();
  platform::Routine Paise2Done();
  platform::Routine Paise3Done();
  platform::Routine Paise4Done();
  // The note of the kind (1..4) back in the hand, 0.4 s after it was given.
  platform::Routine rearm(size_t kind);

  bool A = false;
  bool B = false;
  bool C = false;
  int AA = 0;
  // OK was pressed: the token counter is on its way.
  platform::Unshared<bool> leaving_{false};
};

}  // namespace ticket
