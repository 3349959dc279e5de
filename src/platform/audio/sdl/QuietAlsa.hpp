// The sound library SDL opens on Linux prints its own complaints (no card, no
// default device) straight to the terminal, ahead of the game's one line about them.
#pragma once

namespace platform {

// Drops those messages for the rest of the run, where that library is present; the
// mixer's own error still says why there is no sound. Call before SDL's audio starts.
void quiet_alsa_messages();

}  // namespace platform
