// Clip files: where a clip name lives and how long a WAV file sounds, read from its
// header alone (the headless mixer needs the length, never the samples).
#pragma once
#include <filesystem>
#include <string>

namespace platform {

// dir/<clip>.wav; empty when the name is not a plain stem (letters, digits, '_', '-'),
// so scene data can never point outside the audio folder.
std::filesystem::path wav_clip_file(const std::filesystem::path& dir, const std::string& clip);

// Seconds of sound in a RIFF/WAVE file; 0 when it is missing, not a WAV file, or damaged.
// A data chunk that runs past the end of the file counts only the bytes present.
double wav_length_seconds(const std::filesystem::path& file);

}  // namespace platform
