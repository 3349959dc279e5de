// SDL_mixer backend under the dummy audio driver: sounds play, pause, resume, end,
// a broken clip is silence, and the shipped Ogg Vorbis sounds decode.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"
#include "support/TestEngine.hpp"
#include "support/WavWriter.hpp"

using namespace platform;

namespace {

// Plays generated WAV clips through the mixer backend and checks what Sound components and the
// mixer report while a clip plays, is held or ends. SetUp writes the clips, gives the backend to
// the engine's services and only then opens it; a Sound names its clip by file name without
// extension. The mixer pointer is borrowed, as ownership moves into the service options, so it
// must not be used once TearDown drops the engine.
struct SdlAudio : ::testing::Test {
  test_support::TempDir dir{"sdl_audio"};
  std::unique_ptr<Engine> engine;
  SdlMixerBackend* mixer = nullptr;

  void SetUp() override {
    // Must come before open(), as SDL picks its driver when audio starts; the 1 overwrites a value
    // already set.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_support::write_wav(dir.path / "click_a.wav", 0.05);
    test_support::write_wav(dir.path / "conveyor.wav", 2.0);
    test_support::write_wav(dir.path / "music_loop.wav", 1.0);
    std::ofstream(dir.path / "broken.wav") << "RIFF";
    engine = std::make_unique<Engine>();
    engine->log().set_echo(false);
    auto owned = std::make_unique<SdlMixerBackend>(dir.path);
    // Taken before the move, which leaves owned null.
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

  // The system-wide pause leaves is_playing() true, even for a sound started during it.
  engine->system<AudioSystem>().set_paused(true);
  Sound& later = sound("music_loop", true);
  later.play();
  EXPECT_TRUE(s.is_playing());
  EXPECT_TRUE(later.is_playing());
  engine->system<AudioSystem>().set_paused(false);
  engine->system<AudioSystem>().set_master_volume(0.5f);
  // -1 reads the volume without changing it: 0.5 of 128 is 64.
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

namespace {

std::string le16s(uint16_t v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }
std::string le32s(uint32_t v) {
  return le16s(static_cast<uint16_t>(v & 0xffff)) + le16s(static_cast<uint16_t>(v >> 16));
}

// Lines of the log that name a file.
std::size_t lines_naming(Engine& e, const std::string& file) {
  std::size_t n = 0;
  for (const auto& line : e.log().lines()) n += line.text.find(file) != std::string::npos;
  return n;
}

}  // namespace

// The headless and the window mixer take the same WAV kinds: what SDL would refuse
// to decode (and so play as silence) is silent headless too, with one warning naming
// the file; what it decodes plays in both. Files past the size or length cap are
// refused in both before anything is decoded.
TEST_F(SdlAudio, BothMixersRefuseTheSameWavKindsAndSayWhichFileOnce) {
  using test_support::WavFormat;
  const std::string ms_coefficients = [] {
    std::string c;
    for (auto [a, b] : {std::pair{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}})
      c += le16s(static_cast<uint16_t>(a)) + le16s(static_cast<uint16_t>(b));
    return c;
  }();
  const std::string pcm_guid("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
  struct Case {
    const char* clip;
    WavFormat format;
    uint32_t data_bytes;
    const char* refused;      // a part of the warning; null: it plays
    bool sdl_decides = true;  // false: a cap of ours, past what SDL would take
  };
  const std::vector<Case> cases = {
      {"pcm16_stereo", {1, 2, 44100, 16, 4, 176400, ""}, 17640, nullptr},
      {"pcm24", {1, 1, 22050, 24, 3, 66150, ""}, 6615, nullptr},
      {"pcm32", {1, 1, 22050, 32, 4, 88200, ""}, 8820, nullptr},
      {"float32_stereo", {3, 2, 22050, 32, 8, 176400, ""}, 17640, nullptr},
      {"ima_adpcm", {0x11, 1, 8000, 4, 256, 4055, le16s(2) + le16s(505)}, 1024, nullptr},
      {"ms_adpcm", {2, 1, 8000, 4, 256, 4096, le16s(32) + le16s(500) + le16s(7) + ms_coefficients}, 1024, nullptr},
      {"extensible_pcm16",
       {0xfffe, 2, 22050, 16, 4, 88200, le16s(22) + le16s(16) + le32s(3) + pcm_guid},
       8820,
       nullptr},
      {"pcm7", {1, 1, 8000, 7, 1, 8000, ""}, 800, "is not played: 7 bits per sample"},
      {"channels65535", {1, 65535, 8000, 16, 2, 16000, ""}, 800, "is not played: 65535 channels"},
      {"rate0", {1, 1, 0, 8, 1, 8000, ""}, 800, "is not played: a sample rate of 0 Hz"},
      {"rate_past_2_31", {1, 1, 0x80000001u, 8, 1, 8000, ""}, 800, "is not played: a sample rate of 2147483649 Hz"},
      {"mpeg", {0x55, 1, 8000, 0, 1, 8000, le16s(0)}, 800, "is not played: format 0x0055"},
      {"adpcm_block3",
       {0x11, 1, 8000, 4, 3, 4055, le16s(2) + le16s(505)},
       1024,
       "is not played: a block size of 3 bytes for IMA ADPCM"},
      {"too_big", {1, 1, 8000, 8, 1, 8000, ""}, 33u << 20, "is not played: 33 MB (32 MB at most)", false},
      {"too_long", {1, 1, 8000, 8, 1, 8000, ""}, 8000 * 601, "is not played: 601 s long (600 s at most)", false},
  };
  Engine headless;
  headless.log().set_echo(false);
  ServiceOptions options;
  options.audio = std::make_unique<HeadlessMixer>(dir.path);
  install_engine_services(headless, std::move(options));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    const std::filesystem::path file = dir.path / (std::string(c.clip) + ".wav");
    test_support::write_wav_as(file, c.format, c.data_bytes);
    if (c.sdl_decides) {
      // What SDL itself makes of the file, apart from any check of ours.
      Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
      EXPECT_EQ(chunk != nullptr, c.refused == nullptr) << Mix_GetError();
      if (chunk) Mix_FreeChunk(chunk);
    }
    for (Engine* e : {engine.get(), &headless}) {
      Sound& s = e->scene().create(c.clip).add<Sound>();
      s.clip = c.clip;
      s.play();
      e->step(1.0 / 60);
      s.play();
      e->step(1.0 / 60);
      EXPECT_EQ(s.is_playing(), c.refused == nullptr) << (e == &headless ? "headless" : "window");
      if (c.refused) {
        EXPECT_EQ(lines_naming(*e, file.string()), 1u);
        EXPECT_TRUE(e->log().mentions(file.string() + " " + c.refused)) << e->log().lines().back().text;
      } else {
        EXPECT_EQ(lines_naming(*e, file.string()), 0u);
      }
      s.stop();
    }
    std::filesystem::remove(file);
  }
}
