// Ogg Vorbis clips: the shipped sounds last exactly as long as the WAV files they were
// encoded from, a clip name finds its .ogg before its .wav, and a damaged or cut file
// reads as silence or as the whole pages present, never as a made-up length.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/audio/ClipFiles.hpp"
#include "platform/audio/OggFile.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/io/FileRead.hpp"
#include "support/WavWriter.hpp"

using namespace platform;

namespace {

const std::filesystem::path kAudio = std::filesystem::path(METRO_ASSET_DIR) / "audio";

std::string read_all(const std::filesystem::path& file) {
  io::ReadResult r = io::read_file(file, 64u << 20);
  EXPECT_TRUE(r.ok()) << file;
  return r.data;
}

TEST(OggFile, EveryShippedSoundLastsAsLongAsItsSource) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string clip = entry.path().stem().string();
    const std::filesystem::path file = clip_file(kAudio, clip);
    ASSERT_EQ(file.extension(), ".ogg") << clip << " has no encoded file";
    // The last granule is the exact sample count, so the lengths agree to a sample.
    EXPECT_NEAR(clip_length_seconds(file), wav_length_seconds(entry.path()), 1.0 / 22050) << clip;
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no sounds in " << kAudio;
}

TEST(OggFile, DamageReadsAsSilenceOrAsThePagesPresent) {
  // The music loop spans many pages: a cut or a broken page leaves some of it.
  const std::string whole = read_all(kAudio / "music_loop.ogg");
  const double full = ogg_length_seconds(whole);
  ASSERT_GT(full, 10.0);

  auto flipped = [&](std::size_t at) {
    std::string s = whole;
    s[at] = static_cast<char>(s[at] ^ 0x40);
    return s;
  };
  const std::size_t last_page = whole.rfind("OggS");
  const std::size_t second_page = whole.find("OggS", 4);
  enum Expect { Silent, Part, Whole };
  struct Case {
    const char* name;
    std::string bytes;
    Expect expect;
  } cases[] = {
      {"whole", whole, Whole},
      {"empty", "", Silent},
      {"capture pattern only", "OggS", Silent},
      {"first page cut", whole.substr(0, 40), Silent},
      {"headers only", whole.substr(0, second_page), Silent},
      {"cut in the middle", whole.substr(0, whole.size() / 2), Part},
      {"last page cut", whole.substr(0, whole.size() - 1), Part},
      {"first page's checksum broken", flipped(30), Silent},
      {"capture pattern broken", flipped(0), Silent},
      {"last page broken", flipped(whole.size() - 10), Part},
      {"last granule broken", flipped(last_page + 12), Part},
      {"a WAV file", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), Silent},
  };
  for (const Case& c : cases) {
    const double got = ogg_length_seconds(c.bytes);
    switch (c.expect) {
      case Silent: EXPECT_EQ(got, 0.0) << c.name; break;
      case Part:
        EXPECT_GT(got, 0.0) << c.name;
        EXPECT_LT(got, full) << c.name;
        break;
      case Whole: EXPECT_EQ(got, full) << c.name; break;
    }
  }
}

TEST(ClipFiles, TheEncodedFileComesFirstAndNamesStayInTheFolder) {
  test_support::TempDir dir("clip_files");
  test_support::write_wav(dir.path / "both.wav", 0.5);
  std::ofstream(dir.path / "both.ogg") << "x";
  test_support::write_wav(dir.path / "plain.wav", 0.25);
  EXPECT_EQ(clip_file(dir.path, "both"), dir.path / "both.ogg");
  EXPECT_EQ(clip_file(dir.path, "plain"), dir.path / "plain.wav");
  EXPECT_DOUBLE_EQ(clip_length_seconds(clip_file(dir.path, "plain")), 0.25);
  EXPECT_EQ(clip_length_seconds(clip_file(dir.path, "both")), 0.0);  // not Ogg inside
  EXPECT_EQ(clip_problem(clip_file(dir.path, "both")), "is missing or not a readable Ogg Vorbis file");
  EXPECT_EQ(clip_problem(clip_file(dir.path, "plain")), "");
  EXPECT_EQ(clip_problem(clip_file(kAudio, "music_loop")), "");
  EXPECT_EQ(clip_length_seconds(clip_file(dir.path, "absent")), 0.0);
  for (const char* bad : {"", "../both", "sub/both", "both.ogg"}) EXPECT_TRUE(clip_file(dir.path, bad).empty()) << bad;
}

}  // namespace
