/*
 * Gives a bubble's pictures the tags that collisionCafe and the hints match items against.
 * CafeScript::show_orders reads the same kBubbles rows, so picture and tag always name the same
 * item.
 */
#include "stations/cafe/OrderBubble.hpp"

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "stations/cafe/CafeScript.hpp"
#include "stations/cafe/CafeTags.hpp"

namespace cafe {

void OrderBubble::start() { start_routine(TagPictures()); }

platform::Routine OrderBubble::TagPictures() {
  // By then the controller has drawn the whole order list.
  co_await platform::wait(1.0);
  const CafeScript& cafe = CafeScript::in(engine());
  for (size_t child = 0; child < 2; ++child) {
    // With the list 3, 1, 4, 0, 2, bubble 2 gets "Tag3" and "Tag4".
    int v = cafe.ShopedIndexs.at(kBubbles.at(bubble_).entries.at(child));
    if (v < 0 || v >= cafe_tags::kItems) continue;
    std::string tag = cafe_tags::tag(v);
    engine().log().info(tag);
    object().child(child).set_tag(tag);
  }
}

}  // namespace cafe
