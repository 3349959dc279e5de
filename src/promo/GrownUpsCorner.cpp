#include "promo/GrownUpsCorner.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/net/LinkGate.hpp"

void GrownUpsCorner::Open() {
  auto* gate = engine().try_system<platform::LinkGate>();
  if (!gate) return;
  platform::ObjectRef overlay = corner;
  gate->ask([overlay] {
    if (auto* o = overlay.try_get()) o->set_active(true);
  });
}

void GrownUpsCorner::Close() {
  if (auto* o = corner.try_get()) o->set_active(false);
}
