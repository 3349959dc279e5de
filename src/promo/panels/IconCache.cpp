/*
 * Stores icons as files and finds them again by address. file_of() maps an address to its file for
 * both find() and keep(). The file's modification time doubles as the time of last use: find()
 * renews it, and trim() deletes from the oldest on. keep() checks size and disk space, trims, and
 * writes last. Without a preference store folder_ stays empty, so find() returns nothing and
 * keep() returns false.
 */
#include "promo/panels/IconCache.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/io/AtomicWrite.hpp"
#include "platform/io/FileRead.hpp"
#include "platform/store/PreferenceStore.hpp"

namespace {

std::string hex_hash(const std::string& text) {
  // FNV-1a, 64 bits: a file name, not a secret.
  uint64_t h = 1469598103934665603ull;
  // The unsigned type stops bytes from 0x80 up from being sign-extended. The result names files
  // that outlive the run, so after a change here the icons already kept would no longer be found.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  // Sixteen hex digits and the closing zero.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace

IconCache::IconCache(platform::Engine& engine) {
  if (auto* store = engine.try_preferences()) folder_ = store->path().parent_path() / "promo-icons";
}

std::filesystem::path IconCache::file_of(const std::string& url) const {
  return folder_.empty() ? std::filesystem::path() : folder_ / (hex_hash(url) + ".icon");
}

std::optional<std::string> IconCache::find(const std::string& url) const {
  const std::filesystem::path file = file_of(url);
  if (file.empty()) return std::nullopt;
  platform::io::ReadResult r = platform::io::read_file(file, kMaxBytes);
  if (!r.ok()) return std::nullopt;
  // Used now: the last to go when the folder is trimmed.
  std::error_code ec;
  // An error here is ignored: the icon has been read and is still returned.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
  return std::move(r.data);
}

uintmax_t IconCache::folder_bytes() const {
  uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".icon") total += entry.file_size(ec);
  return total;
}

void IconCache::trim(uintmax_t keep_free_for) const {
  struct Kept {
    std::filesystem::path path;
    std::filesystem::file_time_type used;
    uintmax_t size;
  };
  std::vector<Kept> kept;
  std::error_code ec;
  uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".icon") continue;
    kept.push_back({entry.path(), entry.last_write_time(ec), entry.file_size(ec)});
    total += kept.back().size;
  }
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& k : kept) {
    // keep_free_for is the size of the icon to come. With 3.5 MiB kept and 1 MiB coming, 4.5 is
    // over the limit of 4, so the oldest go until at most 3 MiB remain.
    if (total + keep_free_for <= kFolderBytes) break;
    if (std::filesystem::remove(k.path, ec)) total -= k.size;
  }
}

bool IconCache::keep(const std::string& url, const std::string& bytes) const {
  const std::filesystem::path file = file_of(url);
  if (file.empty() || bytes.size() > kMaxBytes) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::space_info disk = std::filesystem::space(folder_, ec);
  // A 1 MiB icon needs 65 MiB available. Tested before trim(), so a full disk costs no old icon.
  if (ec || disk.available < kDiskReserve + bytes.size()) return false;
  trim(bytes.size());
  // A crash leaves the old icon or the new one, never half of one.
  return !platform::io::replace_file(file, bytes);
}
