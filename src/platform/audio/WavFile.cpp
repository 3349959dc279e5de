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

namespace {

constexpr const char* kUnreadable = "is missing or not a readable WAV file";

uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct WavInfo {
  double seconds = 0;
  std::string problem;
};

// The format chunk's fields that decide whether a mixer can decode the samples.
std::string format_problem(const unsigned char* fmt, uint64_t size) {
  uint16_t tag = le16(fmt);
  const uint16_t channels = le16(fmt + 2);
  const uint32_t rate = le32(fmt + 4);
  const uint16_t block = le16(fmt + 12);
  const uint16_t bits = le16(fmt + 14);
  if (tag == 0xfffe) {
    if (size < 40) return "a short extensible format chunk";
    tag = le16(fmt + 24);  // the sub-format's first two bytes
    if (tag != 1 && tag != 3) return "extensible sub-format " + std::to_string(tag);
  }
  if (channels < 1 || channels > 8) return std::to_string(channels) + " channels (1 to 8 are played)";
  if (rate < 1 || rate > 0x7fffffffu) return "a sample rate of " + std::to_string(rate) + " Hz";
  const auto bad_bits = [&] { return std::to_string(bits) + " bits per sample"; };
  const auto bad_block = [&] { return "a block size of " + std::to_string(block) + " bytes"; };
  switch (tag) {
    case 1:
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return bad_bits() + " (8, 16, 24 or 32 are played)";
      if (block != channels * bits / 8) return bad_block();
      return {};
    case 3:
      if (bits != 32) return bad_bits() + " of float (32 is played)";
      if (block != channels * 4) return bad_block();
      return {};
    case 6:
    case 7:
      if (bits != 8) return bad_bits();
      if (block != channels) return bad_block();
      return {};
    case 2:  // MS ADPCM: a 7-byte header per channel, then 4-bit samples
      if (bits != 4) return bad_bits() + " of MS ADPCM";
      if (channels > 2) return std::to_string(channels) + " channels of MS ADPCM";
      if (block < 7 * channels) return bad_block() + " for MS ADPCM";
      return {};
    case 0x11:  // IMA ADPCM: a 4-byte header per channel, then 4-byte groups per channel
      if (bits != 4) return bad_bits() + " of IMA ADPCM";
      if (block < 4 * channels || block % (4 * channels) != 0) return bad_block() + " for IMA ADPCM";
      return {};
    default: {
      static constexpr char digits[] = "0123456789abcdef";
      std::string hex = "0x";
      for (int shift = 12; shift >= 0; shift -= 4) hex += digits[(tag >> shift) & 0xf];
      return "format " + hex + " (PCM, float, A-law, mu-law and ADPCM are played)";
    }
  }
}

WavInfo inspect(const std::filesystem::path& file) {
  if (file.empty()) return {0, kUnreadable};
  // The chunk headers sit at the start; the samples need not be read for a length.
  const io::ReadResult r = io::read_file_start(file, kHeaderBytes);
  if (!r.ok()) return {0, kUnreadable};
  const auto* bytes = reinterpret_cast<const unsigned char*>(r.data.data());
  const uint64_t have = r.data.size();
  const uint64_t file_size = r.size;
  if (have < 12 || r.data.compare(0, 4, "RIFF") != 0 || r.data.compare(8, 4, "WAVE") != 0) return {0, kUnreadable};
  // The window mixer decodes a whole clip into memory.
  if (file_size > kMaxClipBytes)
    return {0, "is not played: " + std::to_string(file_size >> 20) + " MB (" + std::to_string(kMaxClipBytes >> 20) +
                   " MB at most)"};
  uint32_t byte_rate = 0;
  uint64_t pos = 12;
  // Chunks follow each other, each padded to an even size.
  while (pos + 8 <= have) {
    const std::string id = r.data.substr(pos, 4);
    const uint64_t size = le32(bytes + pos + 4);
    const uint64_t body = pos + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > have || (size >= 40 && body + 40 > have)) return {0, kUnreadable};
      if (std::string problem = format_problem(bytes + body, size); !problem.empty())
        return {0, "is not played: " + problem};
      byte_rate = le32(bytes + body + 8);
    } else if (id == "data") {
      if (byte_rate == 0) return {0, kUnreadable};  // no format before the samples: not a file we can trust
      const uint64_t present = body + size <= file_size ? size : file_size - body;
      const double seconds = static_cast<double>(present) / byte_rate;
      if (seconds > kMaxClipSeconds)
        return {0, "is not played: " + std::to_string(static_cast<long>(seconds)) + " s long (" +
                       std::to_string(static_cast<int>(kMaxClipSeconds)) + " s at most)"};
      return {seconds, {}};
    }
    pos = body + size + (size & 1);
  }
  return {0, kUnreadable};
}

}  // namespace

double wav_length_seconds(const std::filesystem::path& file) { return inspect(file).seconds; }

std::string wav_problem(const std::filesystem::path& file) { return inspect(file).problem; }

}  // namespace platform
