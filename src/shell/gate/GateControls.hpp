// The controls of the gate's screen (parental_gate.yaml), each handing its press to
// the ParentalGate service.
#pragma once
#include "platform/core/Component.hpp"

namespace platform {
class Engine;
class Registry;
}  // namespace platform

// A key of the pad: its UiButton calls "Press".
class GateKey : public platform::Component {
 public:
  int value = 0;
  void Press();
};

// The cross and the shade around the card: their UiButton calls "Close".
class GateClose : public platform::Component {
 public:
  void Close();
};

// Installs the gate as the engine's LinkGate (once).
void install_parental_gate(platform::Engine& engine);
void register_gate_controls(platform::Registry& registry);
