#include "platform/net/ParentalGate.hpp"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.hpp"
#include "platform/app/Settings.hpp"
#include "platform/input/TapButton.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Sprite.hpp"

namespace platform {

namespace {

const Color kInk{0.23f, 0.2f, 0.33f, 1.0f};  // the art's outline colour

}  // namespace

ParentalGate::ParentalGate(Engine& engine) : engine_(engine) {
  if (auto* render = engine_.try_system<RenderSystem>())
    render->add_ui_painter([this](Engine&, DrawList& list) { paint(list); });
}

std::string ParentalGate::number_word(int n) {
  static const char* kWords[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                                 "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                                 "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen", "twenty"};
  return n >= 0 && n <= 20 ? kWords[n] : std::to_string(n);
}

bool ParentalGate::enabled() const { return engine_.settings().get_bool("parental_gate", true); }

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
  answer_ = a + b + c;
  question_ = number_word(a) + " plus " + number_word(b) + " plus " + number_word(c);
  // Near misses: a guess by counting on fingers or a random tap rarely hits.
  choices_ = {answer_};
  while (static_cast<int>(choices_.size()) < kChoiceCount) {
    int wrong = answer_ + random.range(-5, 6);
    if (wrong > 0 && std::find(choices_.begin(), choices_.end(), wrong) == choices_.end()) choices_.push_back(wrong);
  }
  for (int i = kChoiceCount - 1; i > 0; --i) std::swap(choices_.at(i), choices_.at(random.range(0, i + 1)));
  build();
  showing_ = true;
  engine_.log().info("parental gate shown");
}

void ParentalGate::build() {
  Scene& scene = engine_.scene();
  GameObject& root = scene.create("ParentalGate");
  root_ = root.id();
  // Centred on the view and scaled with the zoom, so it covers the same part of the screen.
  View view = Camera::main_view(engine_);
  float s = view.half_height / 4.0f;
  root.set_position({view.center.x, view.center.y, 0});
  root.set_local_scale({s, s, 1});
  labels_.clear();

  auto sprite = [](GameObject& o, const char* picture, Vec2 size, int order) -> Sprite& {
    Sprite& sp = o.add<Sprite>();
    sp.image = Picture{picture};
    sp.size = size;
    sp.order = order;
    return sp;
  };
  // The shade takes every press that misses the panel's buttons.
  GameObject& shade = scene.create("GateShade", &root);
  shade.set_local_position({0, 0, 0});
  sprite(shade, "art/black", {40, 30}, kOrder).set_opacity(0.55f);
  shade.add<BoxCollider>().size = {40, 30};

  GameObject& panel = scene.create("GatePanel", &root);
  panel.set_local_position({0, 0, 0});
  sprite(panel, "art/gate_panel", {7, 5}, kOrder + 1);

  GameObject& title = scene.create("GateTitle", &root);
  title.set_local_position({0, 1.55f, 0});
  labels_.push_back({title.id(), "Grown-ups only: what is", 0.42f});
  GameObject& question = scene.create("GateQuestion", &root);
  question.set_local_position({0, 0.75f, 0});
  labels_.push_back({question.id(), question_ + "?", 0.5f});

  for (int i = 0; i < kChoiceCount; ++i) {
    GameObject& b = scene.create("GateChoice" + std::to_string(i + 1), &root);
    b.set_local_position({-2.4f + 1.6f * static_cast<float>(i), -1.1f, 0});
    sprite(b, "art/btn_dest", {1.4f, 1.1f}, kOrder + 2);
    b.add<BoxCollider>();
    b.add<GateChoice>().value = choices_.at(i);
    TapButton& tap = b.add<TapButton>();
    tap.on_tap.target = ObjectRef(b);
    tap.on_tap.op = "Choose";
    labels_.push_back({b.id(), std::to_string(choices_.at(i)), 0.55f});
  }
}

void ParentalGate::paint(DrawList& list) const {
  if (!showing_) return;
  // Texts go last into the world list: above every sprite, the gate's own included.
  for (const Label& l : labels_) {
    GameObject* o = engine_.scene().get(l.object);
    if (!o || !o->active_in_hierarchy()) continue;
    float s = o->lossy_scale().y;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = l.text;
    item.font_size = l.size * s;
    item.center = o->position().xy();
    item.size = {6.5f * s, l.size * s};
    item.color = kInk;
    list.world.push_back(item);
  }
}

void ParentalGate::choose(int value) {
  if (!showing_) return;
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
  showing_ = false;
  on_pass_ = nullptr;
  labels_.clear();
  ObjectId root = root_;
  root_ = {};
  if (GameObject* o = engine_.scene().get(root)) engine_.scene().remove(*o);
}

void ParentalGate::open_link(const std::string& url) {
  ask([this, url] {
    if (auto* opener = engine_.try_system<UrlOpener>()) opener->open(url);
  });
}

void ParentalGate::open_link_setting(const std::string& key) {
  std::string url = engine_.settings().get_string(key);
  if (url.empty()) {
    engine_.log().warn("no address in the setting '" + key + "'; the link stays shut");
    return;
  }
  open_link(url);
}

void ParentalGate::on_object_removed(GameObject& object) {
  if (showing_ && object.id() == root_) {
    // Removed by someone else (a scene load): the request is dropped, never passed.
    showing_ = false;
    on_pass_ = nullptr;
    labels_.clear();
    root_ = {};
  }
}

void ParentalGate::on_scene_unloading() { close(); }

void GateChoice::Choose() {
  if (auto* gate = engine().try_system<ParentalGate>()) gate->choose(value);
}

void OutsideLink::Open() {
  auto* gate = engine().try_system<ParentalGate>();
  if (!gate) return;
  if (!setting.empty()) {
    gate->open_link_setting(setting);
  } else {
    gate->open_link(url);
  }
}

}  // namespace platform
