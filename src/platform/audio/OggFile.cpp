/*
 * Finds the playing time of an Ogg Vorbis clip without decoding sound. inspect_ogg reads the file
 * and applies the size and length limits; ogg_length_seconds takes the sample rate from the first
 * page and then follows the pages by their end offsets, with read_page checking each one before
 * its fields are used. Integers are put together byte by byte, so the result does not depend on
 * the machine's byte order.
 */
#include "platform/audio/OggFile.hpp"

#include <array>
#include <cstdint>

#include "platform/audio/WavFile.hpp"
#include "platform/io/FileRead.hpp"

namespace platform {

namespace {

constexpr std::size_t kPageHeader = 27;
constexpr unsigned char kBeginsStream = 0x02;
constexpr unsigned char kEndsStream = 0x04;

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, not reflected, from 0.
constexpr std::array<uint32_t, 256> make_crc_table() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
    t[i] = r;
  }
  return t;
}
constexpr std::array<uint32_t, 256> kCrc = make_crc_table();

uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint64_t le64(const unsigned char* p) {
  return static_cast<uint64_t>(le32(p)) | static_cast<uint64_t>(le32(p + 4)) << 32;
}

struct Page {
  unsigned char flags = 0;
  uint64_t granule = 0;
  uint32_t serial = 0;
  std::size_t body = 0;  // offset of the body in the file
  std::size_t body_size = 0;
  std::size_t end = 0;  // offset just past the page
};

// The page at pos, or false when it is not a whole, intact page.
bool read_page(std::string_view bytes, std::size_t pos, Page& page) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // The size test comes first, since the unsigned subtraction would wrap for fewer than 27 bytes.
  if (bytes.size() < kPageHeader || pos > bytes.size() - kPageHeader) return false;
  if (bytes.substr(pos, 4) != "OggS" || p[pos + 4] != 0) return false;
  const std::size_t segments = p[pos + 26];
  const std::size_t table = pos + kPageHeader;
  if (table + segments > bytes.size()) return false;
  std::size_t body_size = 0;
  // Each table entry is 0 to 255 and their sum is the body size: entries 255, 255 and 10 make 520
  // bytes.
  for (std::size_t i = 0; i < segments; ++i) body_size += p[table + i];
  const std::size_t body = table + segments;
  if (body_size > bytes.size() - body) return false;

  uint32_t crc = 0;
  for (std::size_t i = pos; i < body + body_size; ++i) {
    const bool in_checksum = i >= pos + 22 && i < pos + 26;
    // The stored checksum was computed with its own four bytes as zero, so they count as zero
    // here.
    const unsigned char byte = in_checksum ? 0 : p[i];
    crc = (crc << 8) ^ kCrc[((crc >> 24) ^ byte) & 0xff];
  }
  if (crc != le32(p + pos + 22)) return false;

  page.flags = p[pos + 5];
  page.granule = le64(p + pos + 6);
  page.serial = le32(p + pos + 14);
  page.body = body;
  page.body_size = body_size;
  page.end = body + body_size;
  return true;
}

// The sample rate from a Vorbis identification header; 0 when the packet is not one.
uint32_t vorbis_rate(std::string_view packet) {
  const auto* p = reinterpret_cast<const unsigned char*>(packet.data());
  // The 30 bytes reach up to the last field read, the framing bit in byte 29.
  if (packet.size() < 30 || p[0] != 1 || packet.substr(1, 6) != "vorbis") return 0;
  if (le32(p + 7) != 0 || p[11] == 0 || (p[29] & 1) == 0) return 0;  // version, channels, framing
  return le32(p + 12);
}

}  // namespace

double ogg_length_seconds(std::string_view bytes) {
  Page first;
  if (!read_page(bytes, 0, first) || (first.flags & kBeginsStream) == 0) return 0;
  const uint32_t rate = vorbis_rate(bytes.substr(first.body, first.body_size));
  if (rate == 0) return 0;

  // Granule positions only grow; "no packet ends here" is all ones.
  constexpr uint64_t kNone = ~uint64_t{0};
  uint64_t samples = 0;
  Page page = first;
  // Pages of other streams are stepped over without counting; the walk comes to an end because
  // each page ends at least 27 bytes past its start.
  for (;;) {
    if (page.serial == first.serial && page.granule != kNone) {
      // A position that goes backwards or lies above 2^62 ends the walk, and the last good count
      // stands.
      if (page.granule < samples || page.granule > (uint64_t{1} << 62)) break;
      samples = page.granule;
    }
    if (page.serial == first.serial && (page.flags & kEndsStream)) break;
    Page next;
    if (!read_page(bytes, page.end, next)) break;
    page = next;
  }
  // A last position of 66150 at 44100 Hz gives 1.5 s.
  return static_cast<double>(samples) / rate;
}

OggClip inspect_ogg(const std::filesystem::path& file) {
  OggClip clip;
  const io::ReadResult r = file.empty() ? io::ReadResult{} : io::read_file(file, kMaxClipBytes);
  // Told apart from other read failures so that the message can name the limit: 33554432 >> 20 is
  // 32 MB.
  if (r.status == io::ReadStatus::TooLarge) {
    clip.problem = "is not played: larger than " + std::to_string(kMaxClipBytes >> 20) + " MB";
    return clip;
  }
  const double seconds = r.ok() ? ogg_length_seconds(r.data) : 0;
  if (seconds <= 0) {
    clip.problem = "is missing or not a readable Ogg Vorbis file";
  } else if (seconds > kMaxClipSeconds) {
    clip.problem = "is not played: " + std::to_string(static_cast<long>(seconds)) + " s long (" +
                   std::to_string(static_cast<int>(kMaxClipSeconds)) + " s at most)";
  } else {
    // Reached only within the limit, 600 s itself included, so a length above 0 and an empty
    // problem go together.
    clip.seconds = seconds;
  }
  return clip;
}

}  // namespace platform
