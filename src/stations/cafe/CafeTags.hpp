// Item numbers 0..4 and the names tied to them: the tag "Tag1".."Tag5" of the
// draggable item and of the order pictures, and the burst "01".."05" played when the
// item is picked up. Item 4 is the coffee.
#pragma once
#include <string>

namespace cafe_tags {

inline constexpr int kItems = 5;
inline constexpr int kCoffee = 4;

// "Tag1" for item 0 .. "Tag5" for item 4.
inline std::string tag(int item) { return "Tag" + std::to_string(item + 1); }
// "01" for item 0 .. "05" for item 4.
inline std::string emitter(int item) { return "0" + std::to_string(item + 1); }
// The item a tag names, or -1 for any other tag.
inline int item_of(const std::string& tag) {
  for (int i = 0; i < kItems; ++i)
    if (tag == cafe_tags::tag(i)) return i;
  return -1;
}

}  // namespace cafe_tags
