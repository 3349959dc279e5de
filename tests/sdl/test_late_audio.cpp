// The window's sound opened after the first frame: what was asked before then plays
// once the device opens, as it was left (stopped, paused, its volume).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/app/sdl/LateAudio.hpp"
#include "support/TestEngine.hpp"
#include "support/WavWriter.hpp"

using namespace platform;

// Follows three sounds through a LateAudio across the opening of its device: looping music left
// playing, a clip stopped and a clip paused while still waiting. The voice numbers handed out
// before open() are used again after it, so they must stay valid across it.
TEST(LateAudio, SoundsAskedBeforeTheDeviceOpensPlayWhenItDoes) {
  // The dummy driver lets the device open on a machine without sound hardware; it must be chosen
  // before open().
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  test_support::TempDir dir{"late_audio"};
  test_support::write_wav(dir.path / "music_loop.wav", 1.0);
  test_support::write_wav(dir.path / "click_a.wav", 0.5);
  test_support::write_wav(dir.path / "conveyor.wav", 2.0);
  LateAudio audio(dir.path);
  EXPECT_NEAR(audio.clip_length("conveyor"), 2.0, 0.01) << "lengths are known before the device opens";

  const int music = audio.play("music_loop", 0.6f, true);
  const int dropped = audio.play("click_a", 1, false);
  const int held = audio.play("conveyor", 1, false);
  ASSERT_GT(music, 0);
  EXPECT_TRUE(audio.playing(music)) << "waiting for the device counts as playing";
  audio.stop(dropped);
  audio.set_paused(held, true);
  EXPECT_FALSE(audio.playing(dropped));
  EXPECT_EQ(Mix_Playing(-1), 0) << "no device yet";

  std::string error;
  ASSERT_TRUE(audio.open(error)) << error;
  EXPECT_TRUE(audio.playing(music));
  EXPECT_TRUE(audio.playing(held)) << "paused, not ended";
  EXPECT_FALSE(audio.playing(dropped));
  // Mix_Playing also counts paused channels, and music streamed apart from the channels shows up
  // in Mix_PlayingMusic, hence the sum of 2.
  EXPECT_EQ(Mix_Playing(-1) + Mix_PlayingMusic(), 2) << "the music and the paused clip, not the stopped one";
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio.stop(music);
  EXPECT_FALSE(audio.playing(music));
  EXPECT_GT(audio.play("click_a", 1, false), 0) << "after the device opens, sounds go straight to it";
  EXPECT_TRUE(audio.open(error)) << "opening again does nothing";
}
