// The cafe is won, whichever way it ended: all four customers served, or the clock ran
// out with enough of them served.
#pragma once

namespace platform {
class Engine;
}

namespace cafe_win {

// Clears the counter, brings in "next" and the end card, and cheers.
void show(platform::Engine& engine);

}  // namespace cafe_win
