// How much a PNG's image data inflates to, counted against what its header's size can
// need, without keeping the pixels: a picture whose data would inflate beyond that (a
// decompression bomb: a small header over data that inflates to gigabytes) is refused
// before any decoder sees it. The count stops as soon as the budget is passed, so the
// cost is bounded by the header's size, not by the data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::png_data {

enum class Result { Fits, TooMuch, Damaged };

// The filtered rows' bytes a PNG of that header needs (Adam7 passes included).
size_t needed_bytes(uint32_t width, uint32_t height, int bit_depth, int colour_type, bool interlaced);

// The whole file: chunks, IHDR, the IDAT stream inflated with a budget.
Result check(const std::string& png);

// A zlib stream inflated and counted, up to budget bytes of output.
Result inflate_within(const unsigned char* data, size_t size, size_t budget);

}  // namespace platform::png_data
