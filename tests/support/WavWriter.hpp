// Writes small WAV files for audio tests: 8 kHz mono 8-bit, so one byte is 1/8000 s.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace test_support {

inline void put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}

// declared_seconds: what the data chunk header says; present_seconds: bytes written
// (less than declared makes a truncated file).
inline void write_wav(const std::filesystem::path& file, double declared_seconds, double present_seconds = -1,
                      bool extra_chunk = false) {
  if (present_seconds < 0) present_seconds = declared_seconds;
  const uint32_t rate = 8000;
  const auto declared = static_cast<uint32_t>(declared_seconds * rate);
  const auto present = static_cast<uint32_t>(present_seconds * rate);
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + declared + (extra_chunk ? 12 : 0));
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put32(out, 16);
  put16(out, 1);     // PCM
  put16(out, 1);     // mono
  put32(out, rate);  // sample rate
  put32(out, rate);  // byte rate
  put16(out, 1);     // block align
  put16(out, 8);     // bits
  if (extra_chunk) {
    out.write("LIST", 4);
    put32(out, 3);  // odd size: padded to 4
    out.write("abc", 3);
    out.put(0);
  }
  out.write("data", 4);
  put32(out, declared);
  for (uint32_t i = 0; i < present; ++i) out.put(static_cast<char>(128));
}

// Any format chunk, for the kinds of WAV file the mixers must agree on. The data chunk
// holds data_bytes of zeros (a neutral sample in every signed and ADPCM format).
struct WavFormat {
  uint16_t tag = 1;  // 1 PCM, 3 float, 2 MS ADPCM, 0x11 IMA ADPCM, 0xfffe extensible
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 8;
  uint16_t block = 1;
  uint32_t byte_rate = 8000;
  std::string extension;  // bytes after the 16 of the plain chunk (with their size field)
};

inline void write_wav_as(const std::filesystem::path& file, const WavFormat& f, uint32_t data_bytes) {
  std::ofstream out(file, std::ios::binary);
  const auto fmt_size = static_cast<uint32_t>(16 + f.extension.size());
  out.write("RIFF", 4);
  put32(out, 4 + 8 + fmt_size + 8 + data_bytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put32(out, fmt_size);
  put16(out, f.tag);
  put16(out, f.channels);
  put32(out, f.rate);
  put32(out, f.byte_rate);
  put16(out, f.block);
  put16(out, f.bits);
  out << f.extension;
  out.write("data", 4);
  put32(out, data_bytes);
  const std::string zeros(4096, '\0');
  for (uint32_t left = data_bytes; left > 0;) {
    const uint32_t n = left < zeros.size() ? left : static_cast<uint32_t>(zeros.size());
    out.write(zeros.data(), n);
    left -= n;
  }
}

// A fresh folder under the temp directory, removed with the object.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& tag) {
    path = std::filesystem::temp_directory_path() /
           (tag + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace test_support
