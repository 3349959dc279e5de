// SDL_mixer backend under the dummy audio driver: sounds play, pause, resume, end,
// a broken clip is silence, and the shipped Ogg Vorbis sounds decode.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"
#include "support/TestEngine.hpp"
#include "support/WavWriter.hpp"

using namespace platform;

namespace {

struct SdlAudio : ::testing::Test {
  test_support::TempDir dir{"sdl_audio"};
  std::unique_ptr<Engine> engine;
  SdlMixerBackend* mixer = nullptr;

  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_support::write_wav(dir.path / "click_a.wav", 0.05);
    test_support::write_wav(dir.path / "conveyor.wav", 2.0);
    test_support::write_wav(dir.path / "music_loop.wav", 1.0);
    std::ofstream(dir.path / "broken.wav") << "RIFF";
    engine = std::make_unique<Engine>();
    engine->log().set_echo(false);
    auto owned = std::make_unique<SdlMixerBackend>(dir.path);
    mixer = owned.get();
    ServiceOptions options;
    options.audio = std::move(owned);
    install_engine_services(*engine, std::move(options));
    ASSERT_TRUE(mixer->open()) << mixer->error();
  }
  void TearDown() override { engine.reset(); }
  Sound& sound(const std::string& clip, bool loop = false) {
    Sound& s = engine->scene().create(clip).add<Sound>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
};

TEST_F(SdlAudio, PlayPauseResumeAndStop) {
  EXPECT_NEAR(mixer->clip_length("conveyor"), 2.0, 0.01);
  Sound& s = sound("conveyor");
  s.play();
  EXPECT_TRUE(s.is_playing());
  s.pause();
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(mixer->playing(s.voice()));  // held, not ended
  s.resume();
  EXPECT_TRUE(s.is_playing());

  engine->system<AudioSystem>().set_paused(true);
  Sound& later = sound("music_loop", true);
  later.play();
  EXPECT_TRUE(s.is_playing());
  EXPECT_TRUE(later.is_playing());
  engine->system<AudioSystem>().set_paused(false);
  engine->system<AudioSystem>().set_master_volume(0.5f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
  s.stop();
  later.stop();
  EXPECT_FALSE(s.is_playing());
  EXPECT_FALSE(later.is_playing());
}

TEST_F(SdlAudio, ShortClipEndsByItselfAndBrokenOneIsSilent) {
  Sound& s = sound("click_a");
  s.play();
  EXPECT_TRUE(s.is_playing());
  // The dummy device consumes sound in real time; a 50 ms clip ends well within this.
  for (int i = 0; i < 300 && s.is_playing(); ++i) SDL_Delay(10);
  EXPECT_FALSE(s.is_playing());

  Sound& b = sound("broken");
  b.play();
  EXPECT_FALSE(b.is_playing());
  EXPECT_TRUE(engine->log().mentions("broken.wav is missing or not a readable WAV file"));
}

// The shipped sounds are Ogg Vorbis: an effect is decoded whole into a chunk, the music
// streams, and both last as long as the headers say.
TEST(SdlAudioShipped, OggClipsDecodeAndPlay) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMixerBackend mixer(std::filesystem::path(METRO_ASSET_DIR) / "audio");
  ASSERT_TRUE(mixer.open()) << mixer.error();
  for (const char* clip : {"click_a", "praise_great_job", "music_loop"}) {
    ASSERT_EQ(mixer.clip_file(clip).extension(), ".ogg") << clip;
    EXPECT_GT(mixer.clip_length(clip), 0.0) << clip;
    const int voice = mixer.play(clip, 1.0f, false);
    EXPECT_GT(voice, 0) << clip << ": " << Mix_GetError();
    EXPECT_TRUE(mixer.playing(voice)) << clip;
    mixer.stop(voice);
  }
}

}  // namespace
