// How long an Ogg Vorbis clip sounds, from its headers alone: the identification
// header's sample rate and the granule position (the sample count) of the stream's
// last page. The headless mixer needs the length, never the samples.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Seconds of sound in the bytes of an Ogg Vorbis file; 0 when they are not one or the
// first page is damaged. The pages are walked in order, each checked (capture
// pattern, bounds, checksum); a damaged or missing page ends the walk, so a cut file
// counts only the pages present, as a cut WAV file counts only the bytes present.
double ogg_length_seconds(std::string_view bytes);

struct OggClip {
  double seconds = 0;   // 0 when it is not played
  std::string problem;  // why not ("is missing or not a readable Ogg Vorbis file"); empty when played
};

// A file under the rules a WAV clip keeps (WavFile.hpp): at most kMaxClipBytes and
// kMaxClipSeconds.
OggClip inspect_ogg(const std::filesystem::path& file);

}  // namespace platform
