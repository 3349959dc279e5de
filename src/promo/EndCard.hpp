// The end card: a small celebration panel made from the scene fragment end_card.yaml
// when a station is completed; it carries the end-of-game ad moment. A station hooks it
// in with one call where its last step brings in its leave control (or, without one,
// where it completes):
//
//   EndCard::make(engine());
#pragma once
#include "platform/core/Math.hpp"

namespace platform {
class Engine;
}

namespace EndCard {

inline constexpr const char* kRoot = "EndCard";
inline constexpr const char* kFragment = "end_card.yaml";

// Once per scene: a second call while the card is there does nothing.
void make(platform::Engine& engine);
// The same, centred at a world point of the station's choosing (clear of what the
// station still shows).
void make(platform::Engine& engine, platform::Vec2 at);

}  // namespace EndCard
