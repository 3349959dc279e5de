/*
 * Accepts PNG and JPEG bytes at run time and hands out ids under which they can be fetched again.
 * check() reads only the headers, verify() adds the costlier checks, and put() stores the bytes
 * once these pass. put_verified() stores without checking, so its caller must have run verify()
 * first. Each slot holds one picture, and storing another under the same name makes the earlier id
 * stop resolving.
 */
#include "platform/render/RuntimePictures.hpp"

#include "platform/render/PngData.hpp"

namespace platform {

namespace {

// The caller must make sure that n bytes are there. The cast keeps bytes of 128 and up from being
// sign-extended over the higher ones.
uint32_t big_endian(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// PNG: the signature, then IHDR with width and height.
bool png_size(const std::string& b, int& w, int& h) {
  if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return false;
  // A side of 2^31 or more turns negative here and is then refused by check() as damaged.
  w = static_cast<int>(big_endian(b, 16, 4));
  h = static_cast<int>(big_endian(b, 20, 4));
  return true;
}

// JPEG: walk the markers to the first start-of-frame.
bool jpeg_size(const std::string& b, int& w, int& h) {
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
    auto marker = static_cast<unsigned char>(b[i + 1]);
    if (marker == 0xFF) {
      // A marker may be preceded by extra FF bytes; stepping one at a time finds the last of them.
      ++i;
      continue;
    }
    uint32_t length = big_endian(b, i + 2, 2);
    // C4, C8 and CC lie within the range but don't start a frame, so their segments are skipped
    // like any other.
    bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (i + 9 > b.size()) return false;
      h = static_cast<int>(big_endian(b, i + 5, 2));
      w = static_cast<int>(big_endian(b, i + 7, 2));
      return true;
    }
    if (length < 2) return false;
    // The length counts its own two bytes but not the marker: a length of 16 moves on by 18. A
    // length below 2 is refused above.
    i += 2 + length;
  }
  return false;
}

}  // namespace

// width and height may be null and are written only when the answer is Ok.
RuntimePictures::Check RuntimePictures::check(const std::string& b, int* width, int* height) {
  static const std::string kPng("\x89PNG\r\n\x1a\n", 8);
  int w = 0, h = 0;
  bool png = b.compare(0, kPng.size(), kPng) == 0;
  bool jpeg = b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
              static_cast<unsigned char>(b[2]) == 0xFF;
  if (!png && !jpeg) return Check::NotPngOrJpeg;
  if (!(png ? png_size(b, w, h) : jpeg_size(b, w, h)) || w <= 0 || h <= 0) return Check::Damaged;
  if (w > kMaxSide || h > kMaxSide) return Check::TooLarge;
  if (width) *width = w;
  if (height) *height = h;
  return Check::Ok;
}

const char* RuntimePictures::describe(Check c) {
  switch (c) {
    case Check::Ok: return "a picture";
    case Check::NotPngOrJpeg: return "not a PNG or JPEG picture";
    case Check::TooLarge: return "a picture larger than 1024 x 1024";
    case Check::Damaged: return "a damaged picture";
    case Check::TooMuchData: return "a picture whose data inflates beyond what its size needs";
  }
  return "";
}

RuntimePictures::Check RuntimePictures::verify(const std::string& bytes) const {
  Check c = check(bytes);
  // The inflated size is counted before decodes_ runs, so the decoder isn't given data that goes
  // over the budget.
  if (c == Check::Ok && bytes.compare(0, 4, "\x89PNG") == 0) {
    const png_data::Result data = png_data::check(bytes);
    if (data == png_data::Result::TooMuch) c = Check::TooMuchData;
    if (data == png_data::Result::Damaged) c = Check::Damaged;
  }
  if (c == Check::Ok && decodes_ && !decodes_(bytes)) c = Check::Damaged;
  return c;
}

std::string RuntimePictures::put(const std::string& slot, std::string bytes, Check* why) {
  const Check c = verify(bytes);
  if (why) *why = c;
  // A refused picture leaves the slot and its current id untouched.
  if (c != Check::Ok) return {};
  return put_verified(slot, std::move(bytes));
}

std::string RuntimePictures::put_verified(const std::string& slot, std::string bytes) {
  Slot& s = slots_[slot];
  // The serial makes each id new: slot "a" may go from mem/a#1 to mem/a#2, so anything keyed by id
  // can't mistake the new picture for the old.
  s.id = "mem/" + slot + "#" + std::to_string(++serial_);
  s.bytes = std::move(bytes);
  return s.id;
}

const std::string* RuntimePictures::bytes(const std::string& id) const {
  // The last # is the one put_verified() added, so a slot name may contain # itself. Comparing the
  // whole id below turns away one whose picture has since been replaced.
  size_t hash = id.rfind('#');
  if (!is_runtime_id(id) || hash == std::string::npos) return nullptr;
  auto it = slots_.find(id.substr(4, hash - 4));
  return it != slots_.end() && it->second.id == id ? &it->second.bytes : nullptr;
}

size_t RuntimePictures::total_bytes() const {
  size_t n = 0;
  for (auto& [name, s] : slots_) n += s.bytes.size();
  return n;
}

}  // namespace platform
