// Audio: clip lengths from WAV headers, the headless mixer's timing, per-sound and
// global pause, loops, master volume, sounds from scene files, broken clips.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/WavFile.hpp"
#include "support/TestEngine.hpp"
#include "support/WavWriter.hpp"

using namespace platform;
using test_support::TempDir;
using test_support::write_wav;

namespace {

// Plays short generated clips through an engine whose mixer makes no sound, and measures playback
// by stepping frames. SetUp() writes the clips, hands the mixer to the engine's services and
// builds the driver on that engine. A test then makes a Sound, starts it, advances the driver and
// reads the result from the Sound, from the AudioSystem or straight from the mixer's voices. At 60
// frames a second, click_a lasts 30 frames and music_loop 60, and the expected numbers below come
// from these. The WavFile test checks the header reader alone, without the fixture.
struct AudioTest : ::testing::Test {
  TempDir dir{"audio_test"};
  // Not owned here: the unique_ptr moves into the engine's services, so this pointer is good only
  // while they keep the mixer.
  HeadlessMixer* mixer = nullptr;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<HeadlessDriver> driver;

  void SetUp() override {
    write_wav(dir.path / "click_a.wav", 0.5);
    write_wav(dir.path / "music_loop.wav", 1.0);
    std::ofstream(dir.path / "broken.wav") << "not a wave file";
    engine = std::make_unique<Engine>();
    engine->log().set_echo(false);
    auto owned = std::make_unique<HeadlessMixer>(dir.path);
    // Taken before the move below, which leaves owned empty.
    mixer = owned.get();
    ServiceOptions options;
    options.audio = std::move(owned);
    install_engine_services(*engine, std::move(options));
    driver = std::make_unique<HeadlessDriver>(*engine);
  }
  AudioSystem& audio() { return engine->system<AudioSystem>(); }
  Sound& sound(const std::string& clip, bool loop = false) {
    Sound& s = engine->scene().create("Speaker_" + clip).add<Sound>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  // Frames (of 1/60 s) during which the sound reported playing, up to a limit.
  int frames_playing(Sound& s, int limit = 600) {
    // The state is checked before each step, so a sound that is already silent gives 0, and one
    // that never ends stops the count at the limit.
    int n = 0;
    while (s.is_playing() && n < limit) {
      driver->frame();
      ++n;
    }
    return n;
  }
};

TEST(WavFile, LengthComesFromTheHeaderAndDamageReadsAsSilence) {
  TempDir dir("wav_test");
  write_wav(dir.path / "plain.wav", 0.5);
  write_wav(dir.path / "chunky.wav", 0.25, -1, true);
  write_wav(dir.path / "cut.wav", 1.0, 0.25);
  // Starts like a wave file but ends right after the word "data", with no format or size to work a
  // length from.
  std::ofstream(dir.path / "text.wav") << "RIFF....WAVEdata";
  std::ofstream(dir.path / "empty.wav");
  // A clip that cannot be measured gives 0 seconds, not an error; "absent" is never written, so it
  // covers the missing file.
  struct Case {
    const char* name;
    double seconds;
  } cases[] = {{"plain", 0.5}, {"chunky", 0.25}, {"cut", 0.25}, {"text", 0}, {"empty", 0}, {"absent", 0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(wav_length_seconds(wav_clip_file(dir.path, c.name)), c.seconds) << c.name;

  // Scene data names a stem, never a path.
  for (const char* bad : {"", "../click_a", "sub/click_a", "click a", "/etc/passwd", "..", "a\\b"})
    EXPECT_TRUE(wav_clip_file(dir.path, bad).empty()) << bad;
  // A good name yields a path even though no such file was written here; finding the file is a
  // later step.
  EXPECT_EQ(wav_clip_file(dir.path, "praise_great_job"), dir.path / "praise_great_job.wav");
}

TEST_F(AudioTest, ClipPlaysForItsLengthInRealTimeNotGameTime) {
  Sound& s = sound("click_a");
  s.play();
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(frames_playing(s), 30);  // 0.5 s at 60 frames a second

  // The pause menu sets the time scale to 0; sounds go on (only the audio pause holds them).
  engine->clock().set_time_scale(0);
  // The first run has ended, so this also shows that a finished sound can be played again.
  s.play();
  EXPECT_EQ(frames_playing(s), 30);
}

TEST_F(AudioTest, PauseHoldsAndResumeGoesOnPlayStartsOver) {
  Sound& s = sound("click_a");
  s.play();
  driver->frames(15);
  s.pause();
  // Unlike the global pause, a sound's own pause makes is_playing() false, though its voice keeps
  // its place.
  EXPECT_FALSE(s.is_playing());
  driver->frames(100);
  EXPECT_DOUBLE_EQ(mixer->voice_position(s.voice()), 15.0 / 60.0);
  s.resume();
  // 15 of the 30 frames were used before the pause, so 15 remain; the 100 held frames do not
  // count.
  EXPECT_EQ(frames_playing(s), 15);

  s.play();
  driver->frames(20);
  s.pause();
  s.play();  // from the start, not paused
  // Going on from the pause would leave 10 frames; the full 30 show that play() started over.
  EXPECT_EQ(frames_playing(s), 30);
}

TEST_F(AudioTest, GlobalPauseHoldsEverySoundAndThoseStartedDuringIt) {
  Sound& a = sound("click_a");
  Sound& b = sound("music_loop");
  a.play();
  driver->frames(10);
  audio().set_paused(true);
  EXPECT_TRUE(audio().paused());
  b.play();
  // 200 frames are over 3 seconds, longer than either clip, so both would have ended if the pause
  // did not hold them.
  driver->frames(200);
  // Held, not ended: a sound under the global pause still counts as playing.
  EXPECT_TRUE(a.is_playing());
  EXPECT_TRUE(b.is_playing());
  EXPECT_DOUBLE_EQ(mixer->voice_position(a.voice()), 10.0 / 60.0);
  EXPECT_DOUBLE_EQ(mixer->voice_position(b.voice()), 0.0);
  audio().set_paused(false);
  EXPECT_EQ(frames_playing(a), 20);
}

TEST_F(AudioTest, LoopPlaysOnUntilStopped) {
  Sound& m = sound("music_loop", true);
  m.play();
  driver->seconds(3.5);
  EXPECT_TRUE(m.is_playing());
  // 3.5 seconds of a 1 second loop is three full turns and a half. The tolerance allows for
  // rounding summed over 210 frames.
  EXPECT_NEAR(mixer->voice_position(m.voice()), 0.5, 1e-6);
  m.stop();
  EXPECT_FALSE(m.is_playing());
  // Stopping gives the voice back to the mixer, whereas a paused sound still has one to resume.
  EXPECT_EQ(mixer->voice_count(), 0u);
}

TEST_F(AudioTest, VolumesAreClampedAndReachTheMixer) {
  Sound& s = sound("music_loop", true);
  s.play();
  s.set_volume(0.5f);
  audio().set_master_volume(0.5f);
  // The mixer gets the product, 0.5 * 0.5 = 0.25, and the master change reaches a voice that is
  // already playing.
  EXPECT_FLOAT_EQ(mixer->voice_volume(s.voice()), 0.25f);
  // Out of range values are pulled to the nearest end: 3 becomes 1 and -1 becomes 0.
  audio().set_master_volume(3.0f);
  s.set_volume(-1.0f);
  EXPECT_FLOAT_EQ(audio().master_volume(), 1.0f);
  EXPECT_FLOAT_EQ(s.volume, 0.0f);
}

TEST_F(AudioTest, SceneSoundsPlayOnStartStopWithTheirObjectAndAnswerOperations) {
  auto result = load_scene_text(*engine, R"(version: 1
objects:
  - name: BGS
    components:
      - Sound: {clip: music_loop, loop: true, play_on_start: true, volume: 0.8}
  - name: Click
    components:
      - Sound: {clip: click_a}
)",
                                "audio.yaml");
  ASSERT_TRUE(result.ok()) << result.report();
  GameObject& bgs = engine->scene().find("BGS");
  Sound& music = bgs.need<Sound>();
  Sound& click = engine->scene().find("Click").need<Sound>();
  // play_on_start is checked only after a frame has run, here and after the reactivation below.
  driver->frame();
  EXPECT_TRUE(music.is_playing());
  EXPECT_FALSE(click.is_playing());
  EXPECT_FLOAT_EQ(mixer->voice_volume(music.voice()), 0.8f);

  // Deactivating stops the sound at once, with no frame in between.
  bgs.set_active(false);
  EXPECT_FALSE(music.is_playing());
  bgs.set_active(true);
  driver->frame();
  EXPECT_TRUE(music.is_playing());

  // Calls the operations by name through the type table, the way data refers to them, instead of
  // through Sound's own methods.
  const TypeTable& r = engine->types();
  EXPECT_TRUE(r.call(click.object(), "Play", {}));
  EXPECT_TRUE(click.is_playing());
  r.call(click.object(), "Pause", {});
  EXPECT_FALSE(click.is_playing());
  r.call(click.object(), "Play", {});
  r.call(click.object(), "Stop", {});
  EXPECT_FALSE(click.is_playing());

  // Click was stopped just above, so BGS holds the only voice left and the count of 0 is about its
  // removal.
  engine->scene().remove(bgs);
  driver->frame();
  EXPECT_EQ(mixer->voice_count(), 0u);  // a removed sound does not play on
}

TEST_F(AudioTest, MissingOrBrokenClipLogsTheFileOnceAndStaysSilent) {
  for (const char* clip : {"nope", "broken"}) {
    Sound& s = sound(clip);
    s.play();
    // The second attempt fails like the first but must add no further line, so the count of log
    // lines naming the file stays at 1.
    s.play();
    driver->frame();
    EXPECT_FALSE(s.is_playing());
    std::string file = (dir.path / (std::string(clip) + ".wav")).string();
    size_t lines = 0;
    for (auto& l : engine->log().lines())
      if (l.text.find(file) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u) << clip;
  }
  Sound& sneaky = sound("click_a");
  // click_a itself exists in the folder, so it is the form of the name that gets this refused.
  sneaky.clip = "../click_a";
  sneaky.play();
  EXPECT_FALSE(sneaky.is_playing());
  EXPECT_TRUE(engine->log().mentions("cannot play clip '../click_a': not a plain file name"));

  // A volume out of range in a scene file is a load error, while set_volume() clamps it.
  auto result = load_scene_text(*engine, R"(version: 1
objects:
  - name: Loud
    components:
      - Sound: {clip: click_a, volume: 2}
)",
                                "loud.yaml");
  EXPECT_FALSE(result.ok());
}

}  // namespace
