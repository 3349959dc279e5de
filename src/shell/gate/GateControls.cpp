/*
 * Passes presses on the gate's screen to the engine's ParentalGate, doing nothing when the engine
 * has no such gate, and holds the calls that install the gate and register its controls.
 */
#include "shell/gate/GateControls.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Registry.hpp"
#include "shell/gate/ParentalGate.hpp"

void GateKey::Press() {
  if (ParentalGate* gate = parental_gate(engine())) gate->press(value);
}

void GateClose::Close() {
  ParentalGate* gate = parental_gate(engine());
  if (!gate || !gate->showing()) return;
  gate->close();
  engine().log().info("parental gate closed");
}

void install_parental_gate(platform::Engine& engine) {
  // An engine that already has a LinkGate keeps it, whichever kind it is.
  if (engine.try_system<platform::LinkGate>()) return;
  engine.install_as<platform::LinkGate, ParentalGate>(engine);
}

void register_gate_controls(platform::Registry& registry) {
  registry.component<GateKey>("GateKey").field("value", &GateKey::value).op("Press", &GateKey::Press);
  registry.component<GateClose>("GateClose").op("Close", &GateClose::Close);
}
