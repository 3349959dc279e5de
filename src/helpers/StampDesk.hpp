// What the stamps' drag asks of the station they stamp for: which stamp is right for
// the passenger being served, its imprint, and the call once it has landed.
#pragma once
#include "platform/scene/References.hpp"

class StampDesk {
 public:
  virtual ~StampDesk() = default;
  // Destination index 0..3 of the passenger being served.
  virtual int stamp_destination() const = 0;
  // The passport imprint for a destination index.
  virtual platform::Picture stamp_imprint(int destination) const = 0;
  virtual void StampDone() = 0;
};
