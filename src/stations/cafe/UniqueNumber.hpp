// On "TalkBubble": its pictures show and want order-list entries S0 and S1.
#pragma once
#include "stations/cafe/OrderBubble.hpp"

namespace cafe {

class UniqueNumber : public OrderBubble {
 public:
  UniqueNumber() : OrderBubble(0) {}
};

}  // namespace cafe
