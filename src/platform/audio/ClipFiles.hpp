// Which file a clip name stands for: the shipped sounds are Ogg Vorbis, made from the
// generated WAV files; a folder of WAV files only (tests, an older asset folder) plays too.
#pragma once
#include <filesystem>
#include <string>

namespace platform {

// dir/<clip>.ogg when there is one, else dir/<clip>.wav; empty when the name is not a
// plain stem (see wav_clip_file).
std::filesystem::path clip_file(const std::filesystem::path& dir, const std::string& clip);

// Seconds of sound in a clip file of either kind, told by its ending; 0 when it is not
// played (see clip_problem).
double clip_length_seconds(const std::filesystem::path& file);

// Why a clip file of either kind is not played, or empty when it is.
std::string clip_problem(const std::filesystem::path& file);

}  // namespace platform
