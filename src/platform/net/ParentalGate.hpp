// The parental gate: before any link leaves the game, a small task for a grown-up (a
// sum of three numbers written as words, answered by tapping one of four number
// buttons) is shown on the screen-space UI above everything, taking every press. The
// right number passes and calls the request's callback once; a wrong one closes the
// gate, and so do its big cross, a tap outside the card and the back key, all without
// passing. The back key that closes it is spent: the scene under the gate does not see
// it held until it is let go. The setting "parental_gate: false" lets every request
// pass at once (tests).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ObjectId.hpp"

namespace platform {

class Engine;

class ParentalGate : public System {
 public:
  static constexpr int kChoiceCount = 4;

  explicit ParentalGate(Engine& engine);

  // Shows the task; on_pass runs (inside the fault boundary) when the right number is
  // tapped. While a task is showing, further requests are ignored. With the gate
  // switched off on_pass runs at once.
  void ask(std::function<void()> on_pass);
  // ask(), then UrlOpener::open(url).
  void open_link(const std::string& url);
  // The address from the setting with that key ("privacy_url"), through open_link.
  void open_link_setting(const std::string& key);
  bool enabled() const;

  bool showing() const { return showing_; }
  // The task on screen ("seven plus two plus four"), its answer and the buttons' numbers.
  const std::string& question() const { return question_; }
  int answer() const { return answer_; }
  const std::vector<int>& choices() const { return choices_; }
  // A number button: passes on the answer, else closes the gate.
  void choose(int value);
  // Closes without passing.
  void close();

  // English words for 0..20.
  static std::string number_word(int n);

  // Input phase: the back key closes the task on screen.
  void step(Phase phase) override;
  void on_object_removed(GameObject& object) override;
  void on_scene_unloading() override;

 private:
  void build();
  void forget();

  Engine& engine_;
  bool showing_ = false;
  ObjectId root_;
  std::function<void()> on_pass_;
  std::string question_;
  int answer_ = 0;
  std::vector<int> choices_;
};

// On each number button of the gate: its TapButton calls "Choose".
class GateChoice : public Component {
 public:
  int value = 0;
  void Choose();
};

// On the gate's cross and the shade around the card: its UiButton calls "Close".
class GateClose : public Component {
 public:
  void Close();
};

// A link for scene files: "Open" asks the parental gate, then opens the address of
// the setting named by `setting` (or the literal `url` when no setting is named).
class OutsideLink : public Component {
 public:
  std::string setting;
  std::string url;
  void Open();
};

}  // namespace platform
