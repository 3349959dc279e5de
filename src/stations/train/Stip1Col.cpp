/*
 * Switches off the SpriteMask of whatever enters; every entering object must carry one.
 */
#include "stations/train/Stip1Col.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteMask.hpp"

namespace train {

void Stip1Col::on_trigger_enter(platform::GameObject& other) { other.need<platform::SpriteMask>().set_enabled(false); }

}  // namespace train
