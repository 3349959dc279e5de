/*
 * Holds at most one request at a time, together with the card that asks for it. show() keeps the
 * callback once the card is built; press() feeds digits to GateCode and, on a pass, closes the
 * card before running the callback. The Input step handles the back key and, while the card is
 * shut, rewrites the seconds or swaps in a fresh card with the question. A card that goes away
 * ends in forget(), which clears showing_, shut_, on_pass_ and root_ together.
 */
#include "shell/gate/ParentalGate.hpp"

#include <cmath>

#include "platform/core/Entropy.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/scene/Fragment.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"
#include "shell/gate/GateControls.hpp"

ParentalGate::ParentalGate(platform::Engine& engine) : LinkGate(engine), code_(platform::os_random_below) {}

bool ParentalGate::enabled() const { return engine_.settings().get_bool("parental_gate", true); }

// Real seconds: an ad that holds the game's clock may be what asked.
double ParentalGate::now() const { return engine_.clock().real_time(); }

void ParentalGate::open_link(const std::string& url, std::function<void()> on_opened) {
  // The callback takes its own copy of the address, because the code is answered long after this
  // call has returned.
  show([this, url, on_opened = std::move(on_opened)] { open_passed(url, on_opened); });
}

void ParentalGate::ask(std::function<void()> on_pass) {
  if (on_pass) show(std::move(on_pass));
}

void ParentalGate::show(std::function<void()> on_pass) {
  if (!enabled()) {
    engine_.guard(nullptr, "parental gate", on_pass);
    return;
  }
  // A request made while a card is up is dropped; the callback already waiting stays in place.
  if (showing_) return;
  shut_ = !code_.begin(now());
  if (!build()) {
    // A try begun above must not outlive a card that failed to load. showing_ and on_pass_ are not
    // set yet, so they need no undoing.
    code_.abandon();
    shut_ = false;
    return;
  }
  on_pass_ = std::move(on_pass);
  showing_ = true;
  if (shut_)
    engine_.log().info("parental gate shut for " + std::to_string(seconds_left()) +
                       " more seconds after a wrong answer");
  else engine_.log().info("parental gate shown");
}

// Rounded up, so 4.2 seconds left reads 5, and the count does not show 0 while the gate is still
// shut.
int ParentalGate::seconds_left() const { return static_cast<int>(std::ceil(code_.wait_left(now()))); }

bool ParentalGate::build() {
  platform::GameObject* root = platform::load_fragment_root(engine_, kScreen, kRoot);
  if (!root) {
    // Fails shut: without its screen nobody can pass, so nothing opens.
    engine_.log().warn(std::string("parental gate: its screen ") + kScreen + " did not load; the link stays shut");
    return false;
  }
  root_ = root->id();
  // Persistent roots come last in scene order: drawn over, and asked before, every
  // other UI object. It still goes with the scene (on_scene_unloading).
  engine_.scene().make_persistent(*root);
  // A shut card has begun no try, so code_ still holds the digits of an earlier one; returning
  // here keeps them off the card.
  if (shut_) {
    look_shut();
    show_wait();
    return true;
  }
  if (platform::GameObject* q = root->find_child("GateQuestion"))
    if (auto* text = q->get<platform::UiText>()) text->text = code_.words();
  show_entered();
  return true;
}

void ParentalGate::look_shut() {
  platform::GameObject* root = engine_.scene().get(root_);
  if (!root) return;
  // The keys fade into the card and take no press: plainly not for now.
  constexpr platform::Color kShutKey{0.82f, 0.8f, 0.85f, 0.5f};
  constexpr float kShutDigitAlpha = 0.3f;
  for (platform::GameObject* child : root->children()) {
    if (!child->get<GateKey>()) continue;
    if (auto* image = child->get<platform::UiImage>()) image->color = kShutKey;
    // The alpha is scaled, not set, so this may run once per card: build() calls it on one just
    // loaded.
    if (auto* text = child->get<platform::UiText>()) text->color.a *= kShutDigitAlpha;
    if (auto* button = child->get<platform::UiButton>()) button->interactable = false;
  }
  for (const char* asking : {"GatePrompt", "GateQuestion", "GateEntered"})
    if (platform::GameObject* o = root->find_child(asking)) o->set_active(false);
  if (platform::GameObject* wait = root->find_child("GateWait")) wait->set_active(true);
}

void ParentalGate::show_wait() {
  platform::GameObject* root = engine_.scene().get(root_);
  platform::GameObject* line = root ? root->find_child("GateWait/GateWaitSeconds") : nullptr;
  if (auto* text = line ? line->get<platform::UiText>() : nullptr) text->text = std::to_string(seconds_left());
}

void ParentalGate::open_after_wait() {
  // A fresh card asks: nothing of the shut look is left to undo.
  if (platform::GameObject* shut_card = engine_.scene().get(root_)) {
    // Cleared before the removal, so that on_object_removed() does not take this card for the
    // current one and drop the request; showing_ and on_pass_ carry over to the next card.
    root_ = {};
    engine_.scene().remove(*shut_card);
  }
  shut_ = !code_.begin(now());
  if (shut_ || !build()) {
    close();
    return;
  }
  engine_.log().info("parental gate shown");
}

void ParentalGate::show_entered() {
  platform::GameObject* root = engine_.scene().get(root_);
  platform::GameObject* line = root ? root->find_child("GateEntered") : nullptr;
  auto* text = line ? line->get<platform::UiText>() : nullptr;
  if (!text) return;
  std::string shown;
  for (int i = 0; i < GateCode::kDigits; ++i) {
    if (i) shown += ' ';
    // With the code 3, 8, 1, 6, 4 and two digits entered, the line reads 3 8 _ _ _.
    shown += i < code_.entered() ? static_cast<char>('0' + code_.code().at(static_cast<size_t>(i))) : '_';
  }
  text->text = shown;
}

void ParentalGate::press(int digit) {
  if (!showing_) return;
  switch (code_.press(digit, now())) {
    case GateCode::Press::More: show_entered(); return;
    case GateCode::Press::Wrong: {
      close();
      engine_.log().info("parental gate closed: wrong answer");
      return;
    }
    case GateCode::Press::Passed: {
      // Taken out first because close() clears on_pass_. It runs last, when showing_ is already
      // false, so the callback may itself ask the gate again.
      std::function<void()> pass = std::move(on_pass_);
      close();
      engine_.log().info("parental gate passed");
      if (pass) engine_.guard(nullptr, "parental gate", pass);
      return;
    }
    case GateCode::Press::Ignored: return;
  }
}

void ParentalGate::close() {
  if (!showing_) return;
  code_.abandon();
  // The id is copied and the state forgotten before the object goes, so on_object_removed() finds
  // showing_ false and does not handle the same closing twice.
  platform::ObjectId root = root_;
  forget();
  if (platform::GameObject* o = engine_.scene().get(root)) engine_.scene().remove(*o);
}

void ParentalGate::forget() {
  showing_ = false;
  shut_ = false;
  on_pass_ = nullptr;
  root_ = {};
}

void ParentalGate::step(platform::Phase phase) {
  if (phase != platform::Phase::Input || !showing_) return;
  auto* input = engine_.try_system<platform::InputSystem>();
  if (input && input->back_key_held()) {
    input->spend_back_key();
    close();
    engine_.log().info("parental gate closed: back key");
    return;
  }
  if (!shut_) return;
  if (code_.can_begin(now())) open_after_wait();
  else show_wait();
}

void ParentalGate::on_object_removed(platform::GameObject& object) {
  // Removed by someone else: the request is dropped, never passed.
  if (showing_ && object.id() == root_) {
    code_.abandon();
    forget();
  }
}

void ParentalGate::on_scene_unloading() { close(); }

ParentalGate* parental_gate(platform::Engine& engine) {
  return dynamic_cast<ParentalGate*>(engine.try_system<platform::LinkGate>());
}
