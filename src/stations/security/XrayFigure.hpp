// The scanner monitor's picture: the x-ray look of the passenger now in the scanner,
// entry countCh of its list, chosen each time the monitor is switched on.
#pragma once
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/scene/References.hpp"
#include "stations/security/SecurityCheck.hpp"

namespace security {

class XrayFigure : public platform::Behaviour {
 public:
  std::vector<platform::Picture> pictures;  // one per passenger, in the order they come
  platform::ComponentRef<SecurityCheck> security;

  void on_enable() override;
  void start() override { on_enable(); }
};

}  // namespace security
