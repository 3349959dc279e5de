// Answering the parental gate as a grown-up does: read the code's words on screen and
// tap its keys (or, to answer wrong, a key that is not the first digit); and what a
// shut gate shows while its wait lasts.
#pragma once
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "shell/gate/GateCode.hpp"

namespace test_support {

// The digits of the question drawn this frame, or nothing when no gate shows.
inline std::optional<std::vector<int>> code_on_screen(platform::Engine& engine) {
  for (const auto& item : platform::build_draw_list(engine).ui) {
    if (item.kind != platform::DrawItem::Kind::Text) continue;
    std::istringstream words(item.text);
    std::vector<int> digits;
    for (std::string w; std::getline(words >> std::ws, w, ',');) {
      int found = -1;
      for (int d = 0; d <= 9; ++d)
        if (w == GateCode::digit_word(d)) found = d;
      if (found < 0) {
        digits.clear();
        break;
      }
      digits.push_back(found);
    }
    if (static_cast<int>(digits.size()) == GateCode::kDigits) return digits;
  }
  return std::nullopt;
}

// The seconds a shut gate shows above its pad, or nothing when it shows none.
inline std::optional<int> wait_on_screen(platform::Engine& engine) {
  for (const auto& item : platform::build_draw_list(engine).ui) {
    if (item.kind != platform::DrawItem::Kind::Text || item.center.y <= 0 || item.text.empty()) continue;
    if (item.text.find_first_not_of("0123456789") == std::string::npos) return std::stoi(item.text);
  }
  return std::nullopt;
}

// True when the pad's keys are drawn faded, as a shut gate shows them.
inline bool keys_greyed(platform::Engine& engine) {
  int faded = 0, keys = 0;
  for (const auto& item : platform::build_draw_list(engine).ui) {
    if (item.kind != platform::DrawItem::Kind::Text || item.center.y >= 0 || item.text.size() != 1 ||
        item.text[0] < '0' || item.text[0] > '9')
      continue;
    ++keys;
    faded += item.color.a < 0.5f;
  }
  return keys == 10 && faded == keys;
}

inline void tap_gate_key(platform::HeadlessDriver& d, int digit) { d.tap_object("GateKey" + std::to_string(digit)); }

// True when a gate showed and was answered.
inline bool answer_gate(platform::HeadlessDriver& d, bool right) {
  auto code = code_on_screen(d.engine());
  if (!code) return false;
  if (!right) {
    tap_gate_key(d, (code->front() + 1) % 10);
    return true;
  }
  for (int digit : *code) tap_gate_key(d, digit);
  return true;
}

}  // namespace test_support
