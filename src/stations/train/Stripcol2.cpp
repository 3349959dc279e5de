#include "stations/train/Stripcol2.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteMask.hpp"
#include "platform/scene/Registry.hpp"

void Stripcol2::on_trigger_enter(platform::GameObject& other) {
  other.need<platform::SpriteMask>().set_enabled(true);
}

void Stripcol2::declare(platform::Registry& registry) { registry.behaviour<Stripcol2>("Stripcol2"); }
