// The cafe played as a child would, with real drags from the counter onto the
// customers and taps on the coffee machine; the steps are shared with the play tests.
#pragma once
#include <string>
#include <vector>

#include "shell/autoplay/PlayContext.hpp"

namespace cafe_play {

// Until the cover is gone, the clock shown and the first two customers stand at the
// counter.
bool open(PlayContext& play);
// The item numbers the customer still waits for (pictures not yet served), coffee last.
std::vector<int> wanted(PlayContext& play, const std::string& customer);
// Drags the item from the counter (the coffee: the cup, once ready) onto the customer
// and lets go there.
bool carry(PlayContext& play, int item, const std::string& customer);
// Brings both pictures of the customer's bubble that are still wanted: the other items
// first, the coffee last (brewed first when it is not ready).
bool serve(PlayContext& play, const std::string& customer);
// Presses the machine's button when it can be pressed; true when a coffee is brewing
// or ready.
bool brew(PlayContext& play);
// Until the second pair stands at the counter.
bool second_pair_arrived(PlayContext& play);
// Serves all four customers; the win shows "next".
bool win(PlayContext& play, bool shots);
// Serves only the first pair, lets the clock run out, then plays again through the
// play-again button; true once the fresh cafe has opened.
bool lose_then_again(PlayContext& play);

}  // namespace cafe_play

// The whole station, from its first frame until the map is loaded again.
bool play_cafe_station(PlayContext& play);
