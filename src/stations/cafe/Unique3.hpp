// On "TalkBubble2": its pictures show and want order-list entries S4 and S0.
#pragma once
#include "stations/cafe/OrderBubble.hpp"

namespace cafe {

class Unique3 : public OrderBubble {
 public:
  Unique3() : OrderBubble(2) {}
};

}  // namespace cafe
