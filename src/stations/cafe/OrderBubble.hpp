// What the four talk-bubble classes share: one second after the scene starts, each
// gives its two order pictures the tags of the items the order list puts in its
// slots. The classes differ only in which entries of the list they read.
#pragma once
#include <array>
#include <cstddef>

#include "platform/engine/Behaviour.hpp"
#include "platform/time/Routine.hpp"

namespace cafe {

class OrderBubble : public platform::Behaviour {
 public:
  // A bubble's name and the order-list entries of its pictures 0 and 1.
  struct Slots {
    const char* name;
    std::array<size_t, 2> entries;
  };
  // The eight order slots, bubble by bubble.
  static constexpr std::array<Slots, 4> kBubbles = {{
      {"TalkBubble", {0, 1}},
      {"TalkBubble1", {2, 3}},
      {"TalkBubble2", {4, 0}},
      {"TalkBubble3", {1, 2}},
  }};

  void start() override;

 protected:
  explicit OrderBubble(size_t bubble) : bubble_(bubble) {}

 private:
  platform::Routine TagPictures();

  size_t bubble_;
};

}  // namespace cafe
