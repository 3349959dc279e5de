// On "TalkBubble1": its pictures show and want order-list entries S2 and S3.
#pragma once
#include "stations/cafe/OrderBubble.hpp"

namespace cafe {

class unique2 : public OrderBubble {
 public:
  unique2() : OrderBubble(1) {}
};

}  // namespace cafe
