/*
 * Picks the file for a clip name and sends length and problem queries to the Ogg or WAV reader by
 * the file's ending.
 */
#include "platform/audio/ClipFiles.hpp"

#include <system_error>

#include "platform/audio/OggFile.hpp"
#include "platform/audio/WavFile.hpp"

namespace platform {

std::filesystem::path clip_file(const std::filesystem::path& dir, const std::string& clip) {
  std::filesystem::path wav = wav_clip_file(dir, clip);
  if (wav.empty()) return wav;
  // With both files present the Ogg one wins; a failing exists() sets ec instead of throwing, and
  // the WAV path is returned.
  std::filesystem::path ogg = std::filesystem::path(wav).replace_extension(".ogg");
  std::error_code ec;
  return std::filesystem::exists(ogg, ec) ? ogg : wav;
}

double clip_length_seconds(const std::filesystem::path& file) {
  return file.extension() == ".ogg" ? inspect_ogg(file).seconds : wav_length_seconds(file);
}

std::string clip_problem(const std::filesystem::path& file) {
  return file.extension() == ".ogg" ? inspect_ogg(file).problem : wav_problem(file);
}

}  // namespace platform
