#include "platform/audio/WavFile.hpp"

#include <cstdint>
#include <fstream>

namespace platform {

namespace {

uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool plain_stem(const std::string& clip) {
  if (clip.empty()) return false;
  for (char c : clip) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path wav_clip_file(const std::filesystem::path& dir, const std::string& clip) {
  if (!plain_stem(clip)) return {};
  return dir / (clip + ".wav");
}

double wav_length_seconds(const std::filesystem::path& file) {
  if (file.empty()) return 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  in.seekg(0, std::ios::end);
  const auto file_size = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return 0;
  if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return 0;
  uint32_t byte_rate = 0;
  uint64_t pos = 12;
  // Chunks follow each other, each padded to an even size.
  while (pos + 8 <= file_size) {
    unsigned char head[8];
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return 0;
    const std::string id(reinterpret_cast<char*>(head), 4);
    const uint64_t size = le32(head + 4);
    const uint64_t body = pos + 8;
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return 0;
      byte_rate = le32(fmt + 8);
    } else if (id == "data") {
      if (byte_rate == 0) return 0;  // no format before the samples: not a file we can trust
      const uint64_t present = body + size <= file_size ? size : file_size - body;
      return static_cast<double>(present) / byte_rate;
    }
    pos = body + size + (size & 1);
  }
  return 0;
}

}  // namespace platform
