// Clip files: where a clip name lives and how long a WAV file sounds, read from its
// header alone (the headless mixer needs the length, never the samples).
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// dir/<clip>.wav; empty when the name is not a plain stem (letters, digits, '_', '-'),
// so scene data can never point outside the audio folder.
std::filesystem::path wav_clip_file(const std::filesystem::path& dir, const std::string& clip);

// Seconds of sound in a RIFF/WAVE file; 0 when it is missing, not a WAV file, damaged,
// or of a kind no mixer here plays (see wav_problem). A data chunk that runs past the
// end of the file counts only the bytes present.
double wav_length_seconds(const std::filesystem::path& file);

// Why a clip file is not played ("is missing or not a readable WAV file", "is not
// played: 7 bits per sample"), or empty when it is. The same rules hold for the
// headless and the window mixer, so a clip is silent in both or in neither: PCM of
// 8, 16, 24 or 32 bits, 32-bit float, A-law and mu-law, IMA and MS ADPCM with a
// sound block size; 1 to 8 channels; a rate from 1 Hz to 2^31 - 1; at most
// kMaxClipBytes and kMaxClipSeconds.
std::string wav_problem(const std::filesystem::path& file);
inline constexpr std::size_t kMaxClipBytes = std::size_t{32} * 1024 * 1024;
inline constexpr double kMaxClipSeconds = 600;

}  // namespace platform
