/*
 * Holds an action back until a sum written in words is answered. ask() stores the action, draws
 * the question and builds the card; the buttons come back through GateChoice and GateClose to
 * choose() and close(). A right answer runs the action once, while a wrong one, the back key, a
 * tap outside or a scene change drops it. Only one question is open at a time, and showing_,
 * on_pass_ and root_ are reset together in forget().
 */
#include "platform/net/ParentalGate.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"

namespace platform {

namespace {

const Color kInk{0.23f, 0.2f, 0.33f, 1.0f};  // the art's outline colour

}  // namespace

ParentalGate::ParentalGate(Engine& engine) : engine_(engine) {}

// Numbers outside 0 to 20 fall back to digits.
std::string ParentalGate::number_word(int n) {
  static const char* kWords[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                                 "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                                 "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen", "twenty"};
  return n >= 0 && n <= 20 ? kWords[n] : std::to_string(n);
}

bool ParentalGate::enabled() const { return engine_.settings().get_bool("parental_gate", true); }

// An empty action is ignored, and with the gate switched off the action runs at once. While a
// question is showing, a new request is dropped and the first one stays.
void ParentalGate::ask(std::function<void()> on_pass) {
  if (!on_pass) return;
  if (!enabled()) {
    engine_.guard(nullptr, "parental gate", on_pass);
    return;
  }
  if (showing_) return;
  on_pass_ = std::move(on_pass);
  Random& random = engine_.random();
  int a = random.range(2, 10), b = random.range(2, 10), c = random.range(2, 10);
  // Drawing 3, 5 and 4 gives the answer 12 and the question "three plus five plus four".
  answer_ = a + b + c;
  question_ = number_word(a) + " plus " + number_word(b) + " plus " + number_word(c);
  // Near misses: a guess by counting on fingers or a random tap rarely hits.
  choices_ = {answer_};
  while (static_cast<int>(choices_.size()) < kChoiceCount) {
    // An offset of 0 gives the answer itself, which is already in the list, so it is drawn again
    // like any other duplicate. The loop ends only when kChoiceCount different positive numbers
    // are found.
    int wrong = answer_ + random.range(-5, 6);
    if (wrong > 0 && std::find(choices_.begin(), choices_.end(), wrong) == choices_.end()) choices_.push_back(wrong);
  }
  // Shuffles from the back; without it the answer would always be on the first button. range() has
  // to exclude its upper bound here, as index i + 1 is past the end on the first pass.
  for (int i = kChoiceCount - 1; i > 0; --i) std::swap(choices_.at(i), choices_.at(random.range(0, i + 1)));
  // Needs question_ and choices_ filled in, since the card's texts are made from them.
  build();
  showing_ = true;
  engine_.log().info("parental gate shown");
}

// Creates the whole card under one root object, so removing that root is enough to take it down.
// Only the root's id is kept, which lets close() cope with an object that is already gone.
void ParentalGate::build() {
  Scene& scene = engine_.scene();
  GameObject& root = scene.create("ParentalGate");
  root_ = root.id();
  // Persistent roots come last in scene order: drawn over, and asked before, every
  // other UI object. It still goes with the scene (on_scene_unloading).
  scene.make_persistent(root);

  auto image = [](GameObject& o, const char* picture, Vec2 size) -> UiImage& {
    UiImage& im = o.add<UiImage>();
    im.picture = Picture{picture};
    im.size = size;
    return im;
  };
  auto text = [](GameObject& o, std::string line, float size) {
    UiText& t = o.add<UiText>();
    t.text = std::move(line);
    t.size = size;
    t.color = kInk;
    t.box = {6.5f, size};
  };
  auto closes = [](GameObject& o) {
    o.add<GateClose>();
    UiButton& button = o.add<UiButton>();
    button.on_click.target = ObjectRef(o);
    button.on_click.op = "Close";
  };
  // A tap anywhere outside the card closes the gate; nothing below it gets the press.
  GameObject& shade = scene.create("GateShade", &root);
  UiImage& dim = image(shade, "art/black", {40, 30});
  dim.color.a = 0.55f;
  closes(shade);

  // The card itself takes presses that miss its buttons, so they close nothing.
  image(scene.create("GatePanel", &root), "art/gate_panel", {7, 5}).blocks_pointer = true;
  GameObject& cross = scene.create("GateCross", &root);
  cross.set_local_position({3.2f, 2.2f, 0});
  image(cross, "art/gate_close", {0.9f, 0.9f});
  closes(cross);
  GameObject& title = scene.create("GateTitle", &root);
  title.set_local_position({0, 1.55f, 0});
  text(title, "Grown-ups only: what is", 0.42f);
  GameObject& question = scene.create("GateQuestion", &root);
  question.set_local_position({0, 0.75f, 0});
  text(question, question_ + "?", 0.5f);

  for (int i = 0; i < kChoiceCount; ++i) {
    GameObject& b = scene.create("GateChoice" + std::to_string(i + 1), &root);
    // Centres are 1.6 apart, at -2.4, -0.8 and so on; with buttons 1.4 wide this leaves a gap of
    // 0.2.
    b.set_local_position({-2.4f + 1.6f * static_cast<float>(i), -1.1f, 0});
    image(b, "art/btn_dest", {1.4f, 1.1f});
    text(b, std::to_string(choices_.at(i)), 0.55f);
    // The number travels with the button, so the shuffled order does not matter when choose()
    // compares it.
    b.add<GateChoice>().value = choices_.at(i);
    UiButton& button = b.add<UiButton>();
    button.on_click.target = ObjectRef(b);
    button.on_click.op = "Choose";
  }
}

void ParentalGate::choose(int value) {
  if (!showing_) return;
  // Moved out before close(), which clears on_pass_. The gate is then fully closed when the action
  // runs, so the action may itself call ask() again.
  std::function<void()> pass = std::move(on_pass_);
  const bool right = value == answer_;
  close();
  if (!right) {
    engine_.log().info("parental gate closed: wrong answer");
    return;
  }
  engine_.log().info("parental gate passed");
  if (pass) engine_.guard(nullptr, "parental gate", pass);
}

void ParentalGate::close() {
  if (!showing_) return;
  ObjectId root = root_;
  // State is cleared before the root is removed, so on_object_removed finds nothing showing and
  // does not treat this as a removal from elsewhere. The id is copied first because forget()
  // resets it.
  forget();
  if (GameObject* o = engine_.scene().get(root)) engine_.scene().remove(*o);
}

void ParentalGate::forget() {
  showing_ = false;
  on_pass_ = nullptr;
  root_ = {};
}

void ParentalGate::open_link(const std::string& url) {
  // The address is captured by value, as the action may run many frames after this call returns.
  ask([this, url] {
    if (auto* opener = engine_.try_system<UrlOpener>()) opener->open(url);
  });
}

void ParentalGate::open_link_setting(const std::string& key) {
  std::string url = engine_.settings().get_string(key);
  // An empty address stops here, before a question is put up for a link that could not open.
  if (url.empty()) {
    engine_.log().warn("no address in the setting '" + key + "'; the link stays shut");
    return;
  }
  open_link(url);
}

void ParentalGate::step(Phase phase) {
  if (phase != Phase::Input || !showing_) return;
  auto* input = engine_.try_system<InputSystem>();
  if (!input || !input->back_key_held()) return;
  // Uses up this hold of the key, so the game does not also react to the press that closed the
  // gate. With no gate showing, the key is left alone.
  input->spend_back_key();
  close();
  engine_.log().info("parental gate closed: back key");
}

void ParentalGate::on_object_removed(GameObject& object) {
  // Removed by someone else: the request is dropped, never passed.
  if (showing_ && object.id() == root_) forget();
}

// Also drops the pending action, so an answer cannot carry over into the next scene.
void ParentalGate::on_scene_unloading() { close(); }

void GateChoice::Choose() {
  if (auto* gate = engine().try_system<ParentalGate>()) gate->choose(value);
}

void GateClose::Close() {
  auto* gate = engine().try_system<ParentalGate>();
  // Keeps a late click on a gate already closed from logging a second closing.
  if (!gate || !gate->showing()) return;
  gate->close();
  engine().log().info("parental gate closed");
}

void OutsideLink::Open() {
  auto* gate = engine().try_system<ParentalGate>();
  if (!gate) return;
  // A non-empty setting wins over url, and there is no fallback: if that setting holds no address,
  // the link stays shut even when url is filled in.
  if (!setting.empty()) {
    gate->open_link_setting(setting);
  } else {
    gate->open_link(url);
  }
}

}  // namespace platform
