// Pictures made at run time from memory (an icon fetched over the network), drawn by
// id like any other picture. Only PNG and JPEG are taken, told by their first bytes
// (a downloaded vector picture would feed untrusted input to a parser that runs
// scripts of its own), and none larger than kMaxSide on a side. A slot holds one
// picture: putting a new one frees the old, so an icon that changes every few seconds
// keeps memory flat. A PNG whose data inflates beyond what its size needs is refused
// (verify: the count stops at that budget); verify() is safe off the game thread, so a
// downloaded picture is checked and decoded there and put in already verified.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/System.hpp"

namespace platform {

class RuntimePictures : public System {
 public:
  static constexpr int kMaxSide = 1024;
  enum class Check { Ok, NotPngOrJpeg, TooLarge, Damaged, TooMuchData };

  // From the header alone: the kind and the size in pixels.
  static Check check(const std::string& bytes, int* width = nullptr, int* height = nullptr);
  static const char* describe(Check c);

  // A whole decode, beyond the header check (the front end's image loader); without
  // one, a picture whose header is right but whose body is damaged shows as the
  // placeholder when drawn.
  void set_decoder(std::function<bool(const std::string&)> decodes) { decodes_ = std::move(decodes); }

  // Every check: the header, a PNG's data against its size, the whole decode.
  Check verify(const std::string& bytes) const;
  // The picture id ("mem/SLOT#N") of bytes put into slot, or empty (and nothing
  // changed) when they fail verify(). The slot's previous picture is freed.
  std::string put(const std::string& slot, std::string bytes, Check* why = nullptr);
  // Bytes that passed verify().
  std::string put_verified(const std::string& slot, std::string bytes);
  // The bytes of a picture id; null once freed or for an unknown id.
  const std::string* bytes(const std::string& id) const;
  size_t count() const { return slots_.size(); }
  size_t total_bytes() const;

  static bool is_runtime_id(const std::string& id) { return id.rfind("mem/", 0) == 0; }

 private:
  struct Slot {
    std::string id;
    std::string bytes;
  };
  std::map<std::string, Slot> slots_;
  uint64_t serial_ = 0;
  std::function<bool(const std::string&)> decodes_;
};

}  // namespace platform
