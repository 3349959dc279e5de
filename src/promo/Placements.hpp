// The placement network's placements, by name.
#pragma once

namespace placements {
inline constexpr const char* kMainMenuStart = "MainMenuStart";  // first main-menu ad of a run
inline constexpr const char* kMainMenuEnd = "MainMenuEnd";      // later main-menu ads
inline constexpr const char* kStatic = "Static";                // selection and pause
inline constexpr const char* kGameLoopEnd = "GameLoopEnd";      // end of a game
}  // namespace placements

// The video network's rewarded placement.
inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";
