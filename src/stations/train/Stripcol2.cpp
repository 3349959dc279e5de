/*
 * Switches the entering object's SpriteMask on, the reverse of Stip1Col's trigger.
 */
#include "stations/train/Stripcol2.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteMask.hpp"

namespace train {

void Stripcol2::on_trigger_enter(platform::GameObject& other) { other.need<platform::SpriteMask>().set_enabled(true); }

}  // namespace train
