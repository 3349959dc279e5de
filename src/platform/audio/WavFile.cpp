#include "platform/audio/WavFile.hpp"

#include <cstdint>

#include "platform/io/FileRead.hpp"

namespace platform {

namespace {

// Far past the format and any metadata chunks our sounds carry.
constexpr std::size_t kHeaderBytes = 64 * 1024;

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
  // The chunk headers sit at the start; the samples need not be read for a length.
  const io::ReadResult r = io::read_file_start(file, kHeaderBytes);
  if (!r.ok()) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(r.data.data());
  const uint64_t have = r.data.size();
  const uint64_t file_size = r.size;
  if (have < 12 || r.data.compare(0, 4, "RIFF") != 0 || r.data.compare(8, 4, "WAVE") != 0) return 0;
  uint32_t byte_rate = 0;
  uint64_t pos = 12;
  // Chunks follow each other, each padded to an even size.
  while (pos + 8 <= have) {
    const std::string id = r.data.substr(pos, 4);
    const uint64_t size = le32(bytes + pos + 4);
    const uint64_t body = pos + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > have) return 0;
      byte_rate = le32(bytes + body + 8);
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
