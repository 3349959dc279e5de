/*
 * Measures a PNG by walking its structure and adding up output lengths, without producing any
 * output. check() reads the chunks, turns the header into a byte budget with needed_bytes() and
 * joins the image data, which inflate_within() then goes through block by block. Compressed blocks
 * first get two Code tables, fixed or read from the stream, and count_block() decodes with them.
 * One Bits reader is shared by all these steps, so fields must be taken in exactly the order the
 * stream holds them. The running output count also spans blocks, because a match may reach back
 * into an earlier one.
 */
#include "platform/render/PngData.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::png_data {

namespace {

// Each byte is widened to unsigned before the shift; as a plain int, a first byte of 128 or more
// would not fit when shifted by 24. The caller makes sure four bytes are there.
uint32_t be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Reads bits lowest first, as deflate packs them.
class Bits {
 public:
  Bits(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  // A count of 0 succeeds with value 0, which symbols without extra bits rely on. From a byte
  // 00000110, take(1) gives 0 and then take(2) gives 3. After a failure the value is only partly
  // filled.
  bool take(int count, uint32_t& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
      if (at_ >= size_) return false;
      value |= uint32_t{static_cast<unsigned>((data_[at_] >> bit_) & 1u)} << i;
      if (++bit_ == 8) bit_ = 0, ++at_;
    }
    return true;
  }
  void to_byte() {
    if (bit_) bit_ = 0, ++at_;
  }
  // at_ never passes size_, so the subtraction can't wrap. It counts from the current byte, so the
  // reader must stand on a byte boundary, as it does after to_byte() and whole 16-bit fields.
  bool skip_bytes(size_t n) {
    if (size_ - at_ < n) return false;
    at_ += n;
    return true;
  }
  size_t at() const { return at_; }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t at_ = 0;
  int bit_ = 0;
};

// A canonical prefix code: how many codes of each length, and the symbols in code order.
struct Code {
  std::array<uint16_t, 16> per_length{};
  std::vector<uint16_t> symbols;

  // Each length must be at most 15, since it indexes per_length; a length of 0 means the symbol
  // has no code. Lengths 2, 1, 2 for symbols 0, 1, 2 give the symbol order 1, 0, 2 and the codes
  // 10, 0, 11.
  bool build(const uint8_t* lengths, int count) {
    per_length.fill(0);
    for (int i = 0; i < count; ++i) ++per_length[lengths[i]];
    per_length[0] = 0;
    int open = 1;  // codes left at the current length
    for (int len = 1; len < 16; ++len) {
      // Each further bit doubles the free codes: three codes of length 1 give 2 - 3 = -1 and are
      // refused. Codes left over at the end are allowed; decode() answers -1 if the stream uses
      // one.
      open = open * 2 - per_length[len];
      if (open < 0) return false;  // more codes than the lengths allow
    }
    std::array<uint16_t, 16> first{};
    for (int len = 1; len < 16; ++len) first[len] = static_cast<uint16_t>(first[len - 1] + per_length[len - 1]);
    symbols.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i)
      if (lengths[i]) symbols[first[lengths[i]]++] = static_cast<uint16_t>(i);
    return true;
  }

  // -1: the stream ended or holds a code this table lacks.
  int decode(Bits& bits) const {
    // first is the lowest code of the current length and index the place of its symbol. With the
    // lengths 2, 1, 2, the bits 1, 1 miss at length 1, which leaves first = 2 and index = 1; then
    // code = 3 picks symbols[1 + 3 - 2], symbol 2.
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      uint32_t bit;
      if (!bits.take(1, bit)) return -1;
      code |= static_cast<int>(bit);
      const int count = per_length[len];
      if (code - first < count) return symbols[static_cast<size_t>(index + code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }
};

// Indexed by symbol - 257: symbol 266 has base 13 and one extra bit, so it means a length of 13 or
// 14. The distance tables work the same way: code 5 is 7 or 8.
constexpr uint16_t kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                  33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// One block's symbols, counted into out.
Result count_block(Bits& bits, const Code& literals, const Code& distances, size_t& out, size_t budget) {
  for (;;) {
    const int symbol = literals.decode(bits);
    if (symbol < 0) return Result::Damaged;
    if (symbol < 256) {
      if (++out > budget) return Result::TooMuch;
      continue;
    }
    if (symbol == 256) return Result::Fits;
    const int l = symbol - 257;
    // The fixed table also has codes for symbols 286 and 287, which lie beyond the length tables,
    // so this check must come before the lookup.
    if (l >= 29) return Result::Damaged;
    uint32_t extra;
    if (!bits.take(kLengthExtra[l], extra)) return Result::Damaged;
    const size_t length = kLengthBase[l] + extra;
    const int d = distances.decode(bits);
    if (d < 0 || d >= 30) return Result::Damaged;
    if (!bits.take(kDistExtra[d], extra)) return Result::Damaged;
    // Only the distance is held against the output so far; the length may be greater. After one
    // literal, a match of distance 1 and length 258 is valid and brings the count to 259.
    if (kDistBase[d] + extra > out) return Result::Damaged;  // reaches before the start
    out += length;
    if (out > budget) return Result::TooMuch;
  }
}

bool fixed_codes(Code& literals, Code& distances) {
  uint8_t lengths[288];
  // These lengths use up the code space exactly. The distance table below fills only 30 of the 32
  // five-bit codes, and the other two decode to -1.
  for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  uint8_t dist[30];
  for (uint8_t& d : dist) d = 5;
  return literals.build(lengths, 288) && distances.build(dist, 30);
}

bool dynamic_codes(Bits& bits, Code& literals, Code& distances) {
  uint32_t hlit, hdist, hclen;
  if (!bits.take(5, hlit) || !bits.take(5, hdist) || !bits.take(4, hclen)) return false;
  // Five bits can say up to 288 and 32 here, so the check that follows is what keeps the lengths
  // within their array of 286 + 30.
  hlit += 257, hdist += 1, hclen += 4;
  if (hlit > 286 || hdist > 30) return false;
  static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  uint8_t code_lengths[19] = {};
  for (uint32_t i = 0; i < hclen; ++i) {
    uint32_t v;
    if (!bits.take(3, v)) return false;
    code_lengths[kOrder[i]] = static_cast<uint8_t>(v);
  }
  Code lengths_code;
  if (!lengths_code.build(code_lengths, 19)) return false;
  // Both tables' lengths form one run, because a repeat may start among the literals and end among
  // the distances. They are split at hlit only once all are read.
  uint8_t lengths[286 + 30] = {};
  uint32_t n = 0;
  while (n < hlit + hdist) {
    const int symbol = lengths_code.decode(bits);
    if (symbol < 0) return false;
    if (symbol < 16) {
      lengths[n++] = static_cast<uint8_t>(symbol);
      continue;
    }
    uint32_t repeat;
    uint8_t value = 0;
    // Symbol 16 repeats the previous length 3 to 6 times and so can't come first; 17 writes 3 to
    // 10 zeros and 18 writes 11 to 138.
    if (symbol == 16) {
      if (n == 0 || !bits.take(2, repeat)) return false;
      value = lengths[n - 1];
      repeat += 3;
    } else if (symbol == 17) {
      if (!bits.take(3, repeat)) return false;
      repeat += 3;
    } else {
      if (!bits.take(7, repeat)) return false;
      repeat += 11;
    }
    if (n + repeat > hlit + hdist) return false;
    while (repeat--) lengths[n++] = value;
  }
  // hlit is at least 257, so this entry has been read. Without a code for 256, count_block() could
  // end only in damage or over budget.
  if (lengths[256] == 0) return false;  // no end of block
  return literals.build(lengths, static_cast<int>(hlit)) && distances.build(lengths + hlit, static_cast<int>(hdist));
}

}  // namespace

size_t needed_bytes(uint32_t width, uint32_t height, int bit_depth, int colour_type, bool interlaced) {
  int channels = 0;
  switch (colour_type) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return 0;
  }
  const uint64_t bits_per_pixel = static_cast<uint64_t>(channels) * static_cast<uint64_t>(bit_depth);
  // Each row has one filter byte, and its bits are rounded up to whole bytes: 10 pixels at 1 bit
  // take 1 + 2 bytes. An empty pass has no rows and so no filter bytes either.
  auto rows = [&](uint64_t w, uint64_t h) -> uint64_t { return w && h ? h * (1 + (w * bits_per_pixel + 7) / 8) : 0; };
  if (!interlaced) return static_cast<size_t>(rows(width, height));
  // Adam7: each pass's first column and row, and its steps.
  static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  uint64_t total = 0;
  for (const auto& p : kPass) {
    // Rounds up the number of columns the pass touches. The comparison also keeps the unsigned
    // subtraction from wrapping: a width of 3 has no column in the pass that starts at 4.
    const uint64_t w = width > static_cast<uint32_t>(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
    const uint64_t h = height > static_cast<uint32_t>(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
    total += rows(w, h);
  }
  return static_cast<size_t>(total);
}

Result inflate_within(const unsigned char* data, size_t size, size_t budget) {
  if (size < 2) return Result::Damaged;
  const unsigned cmf = data[0], flg = data[1];
  // The zlib header: method 8 is deflate, the two bytes together must be a multiple of 31 (78 9C
  // is 30876 = 31 * 996), and a stream that needs a preset dictionary is refused.
  if ((cmf & 15) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20)) return Result::Damaged;
  Bits bits(data + 2, size - 2);
  size_t out = 0;
  for (;;) {
    uint32_t last, type;
    if (!bits.take(1, last) || !bits.take(2, type)) return Result::Damaged;
    if (type == 0) {
      bits.to_byte();
      uint32_t len, nlen;
      if (!bits.take(16, len) || !bits.take(16, nlen) || (len ^ 0xFFFF) != nlen) return Result::Damaged;
      if (!bits.skip_bytes(len)) return Result::Damaged;
      out += len;
      if (out > budget) return Result::TooMuch;
    } else if (type == 1 || type == 2) {
      Code literals, distances;
      if (!(type == 1 ? fixed_codes(literals, distances) : dynamic_codes(bits, literals, distances)))
        return Result::Damaged;
      // Fits means only that this block ended within the budget; the loop goes on until a block
      // marked last.
      const Result r = count_block(bits, literals, distances, out, budget);
      if (r != Result::Fits) return r;
    } else {
      return Result::Damaged;
    }
    if (last) return Result::Fits;
  }
}

Result check(const std::string& png) {
  const auto* p = reinterpret_cast<const unsigned char*>(png.data());
  if (png.size() < 8 + 25) return Result::Damaged;
  size_t at = 8;
  uint32_t width = 0, height = 0;
  int depth = 0, colour = 0;
  bool interlaced = false, header = false;
  size_t budget = 0;
  std::vector<unsigned char> idat;
  // Twelve bytes surround each body: length, type and checksum. Comparing the length with what
  // remains, rather than adding it to the position, keeps a huge length from overflowing.
  while (png.size() - at >= 12) {
    const uint32_t length = be32(p + at);
    if (length > png.size() - at - 12) return Result::Damaged;
    const unsigned char* type = p + at + 4;
    const unsigned char* body = p + at + 8;
    if (!header) {
      if (std::string_view(reinterpret_cast<const char*>(type), 4) != "IHDR" || length != 13) return Result::Damaged;
      width = be32(body), height = be32(body + 4);
      depth = body[8], colour = body[9], interlaced = body[12] == 1;
      budget = needed_bytes(width, height, depth, colour, interlaced);
      if (budget == 0) return Result::Damaged;
      header = true;
    } else if (std::string_view(reinterpret_cast<const char*>(type), 4) == "IDAT") {
      // Deflate adds at most a few bytes per 64 KB stored; more data than that is no picture of this size.
      if (idat.size() + length > budget + budget / 64 + 1024) return Result::TooMuch;
      // The image data is one stream that may be cut between chunks at any byte, so the bodies are
      // joined before inflating.
      idat.insert(idat.end(), body, body + length);
    } else if (std::string_view(reinterpret_cast<const char*>(type), 4) == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (!header || idat.empty()) return Result::Damaged;
  return inflate_within(idat.data(), idat.size(), budget);
}

}  // namespace platform::png_data
