/*
 * Puts the picture at index countCh on the sprite; an index outside the list leaves the current
 * image alone.
 */
#include "stations/security/XrayFigure.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"

namespace security {

void XrayFigure::on_enable() {
  int k = security.get().countCh;
  if (k < 0 || k >= static_cast<int>(pictures.size())) return;
  object().need<platform::Sprite>().image = pictures.at(static_cast<size_t>(k));
}

}  // namespace security
