// The PNG data count behind the decompression-bomb check: zlib streams of each block
// kind count to their exact inflated size and stop one byte past a budget; damaged
// streams and headers are told apart from large ones; the size a header needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/PngData.hpp"

using namespace platform::png_data;

namespace {

std::vector<unsigned char> from_hex(const std::string& hex) {
  std::vector<unsigned char> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

}  // namespace

TEST(PngData, StreamsCountToTheirInflatedSize) {
  // Written by Python's zlib.
  const struct {
    const char* name;
    size_t inflated;
    const char* hex;
  } cases[] = {
      {"one letter, fixed codes", 1, "78da4b040000620062"},
      {"stored block", 40,
       "7801012800d7ff000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f202122232425262729cc030d"},
      {"repeats reaching back", 1200, "78dacb4d2d29ca57c81d2547c95172941cf4240033c3c788"},
      {"words, dynamic codes", 1955,
       "78da8d54410ac3300cfb4abf564206a1b0419b1df6fb95942e8a2d39bba424d8b22db93a727aefa57e96b43ef2751cf753ddd7f25cea6bc"
       "b"
       "e759d296ebfd8497963306b58b81e95786d4322e247c61b13fa08e38c40e294311f6e9635b789e058daae9011862466a1539340b6a108a3"
       "c"
       "51a23d2303e031bd30495123241ca731b3b15e604a555bd0877cc80db64c92ee898cb04072e5283b5633094b241544fb6a2457611a756d0"
       "9"
       "e8d12eda64080afc47639e4eb9ff5249b6555c67bad7442c0ba442c2bf91ed60e82b0ecd7b6e4057482ae289f5e20a3223d516eb9d87383"
       "8"
       "379789058594597b9bb88bfa91e5c24526a65c58c113f2a4063ef60b2062dbe2"},
  };
  for (const auto& c : cases) {
    auto data = from_hex(c.hex);
    EXPECT_EQ(inflate_within(data.data(), data.size(), c.inflated), Result::Fits) << c.name;
    EXPECT_EQ(inflate_within(data.data(), data.size(), c.inflated - 1), Result::TooMuch) << c.name;
    // Cut short of its last block (the checksum's four bytes are not read), or with a
    // wrong header: damaged, never "fits".
    EXPECT_EQ(inflate_within(data.data(), std::min(data.size() / 2 + 1, data.size() - 5), c.inflated), Result::Damaged)
        << c.name;
    data[0] = 0x79;
    EXPECT_EQ(inflate_within(data.data(), data.size(), c.inflated), Result::Damaged) << c.name;
  }
}

TEST(PngData, WhatAHeaderNeeds) {
  const struct {
    uint32_t w, h;
    int depth, colour;
    bool interlaced;
    size_t needed;
  } cases[] = {
      {1024, 1024, 8, 6, false, 1024 * (1 + 4096)},
      {3, 2, 8, 2, false, 2 * (1 + 9)},
      {10, 1, 1, 0, false, 1 + 2},
      {1, 1, 8, 6, true, 1 + 4},  // only the first pass has a pixel
      {8, 8, 8, 0, true, 2 + 2 + 3 + 6 + 10 + 20 + 36},
      {4, 4, 8, 7, false, 0},  // no such colour type
  };
  for (const auto& c : cases)
    EXPECT_EQ(needed_bytes(c.w, c.h, c.depth, c.colour, c.interlaced), c.needed) << c.w << "x" << c.h;
}
