// How long an Ogg Vorbis clip sounds, from its headers alone: the identification
// header's sample rate and the granule position (the sample count) of the stream's
// last page. The headless mixer needs the length, never the samples.
#pragma once
#include <filesystem>
#include <string_view>

namespace platform {

// Seconds of sound in the bytes of an Ogg Vorbis file; 0 when they are not one or the
// first page is damaged. The pages are walked in order, each checked (capture
// pattern, bounds, checksum); a damaged or missing page ends the walk, so a cut file
// counts only the pages present, as a cut WAV file counts only the bytes present.
double ogg_length_seconds(std::string_view bytes);

// The same for a file; 0 when it is missing or larger than any clip we ship.
double ogg_file_length_seconds(const std::filesystem::path& file);

}  // namespace platform
