// On "TalkBubble3": its pictures show and want order-list entries S1 and S2.
#pragma once
#include "stations/cafe/OrderBubble.hpp"

namespace cafe {

class unique4 : public OrderBubble {
 public:
  unique4() : OrderBubble(3) {}
};

}  // namespace cafe
