// The parental gate, the game's LinkGate: before a link leaves the game or a grown-ups'
// page opens, the screen parental_gate.yaml asks for a code written in words (GateCode)
// on the screen-space UI above everything, taking every press. The right code passes
// once; a wrong digit closes the gate and shuts it for a while. Asked while shut, the
// card comes up shut (keys greyed, a clock and the seconds left) and turns into the
// question by itself when the wait is over. Its cross, a tap outside the card and the
// back key close it without passing (the back key is spent:
// the scene under it does not see it held until it is let go). The code is drawn from
// the operating system's entropy. "parental_gate: false" in the settings lets every
// request pass at once (tests).
#pragma once
#include <functional>
#include <string>

#include "platform/core/ObjectId.hpp"
#include "platform/net/LinkGate.hpp"
#include "shell/gate/GateCode.hpp"

class ParentalGate : public platform::LinkGate {
 public:
  static constexpr const char* kRoot = "ParentalGate";
  static constexpr const char* kScreen = "parental_gate.yaml";

  explicit ParentalGate(platform::Engine& engine);

  void open_link(const std::string& url, std::function<void()> on_opened = {}) override;
  void ask(std::function<void()> on_pass) override;
  // The card is up, shut or asking.
  bool showing() const override { return showing_; }
  // The card is up and shut: its keys take no press until the wait is over.
  bool shut() const { return showing_ && shut_; }
  bool enabled() const;

  // A key of the pad.
  void press(int digit);
  // Closes without passing.
  void close();
  const GateCode& code() const { return code_; }

  // Input phase: the back key closes the gate; a shut card counts down, then asks.
  void step(platform::Phase phase) override;
  void on_object_removed(platform::GameObject& object) override;
  void on_scene_unloading() override;

 private:
  double now() const;
  int seconds_left() const;
  void show(std::function<void()> on_pass);
  bool build();
  void look_shut();
  void show_wait();
  void open_after_wait();
  void show_entered();
  void forget();

  GateCode code_;
  bool showing_ = false;
  bool shut_ = false;
  platform::ObjectId root_;
  std::function<void()> on_pass_;
};

// The engine's gate when it is this one, else null.
ParentalGate* parental_gate(platform::Engine& engine);
