/*
 * Keeps icon bytes on disk, one file for each address. The constructor sets the folder, and find
 * and keep both get their path from file_of, so they agree on the place. Without a preference
 * store the folder stays empty; find then returns nothing and keep returns false.
 */
#include "promo/panels/IconCache.hpp"

#include <cstdint>
#include <cstdio>

#include "platform/engine/Engine.hpp"
#include "platform/io/AtomicWrite.hpp"
#include "platform/io/FileRead.hpp"
#include "platform/store/PreferenceStore.hpp"

namespace {

std::string hex_hash(const std::string& text) {
  // FNV-1a, 64 bits: a file name, not a secret.
  uint64_t h = 1469598103934665603ull;
  // Unsigned bytes give the same name whether or not char is signed; the product wraps at 64 bits,
  // as this hash expects.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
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
  // A failed read counts as an icon that is not cached.
  if (!r.ok()) return std::nullopt;
  return std::move(r.data);
}

bool IconCache::keep(const std::string& url, const std::string& bytes) const {
  const std::filesystem::path file = file_of(url);
  // The limit is the one find reads with, so an icon kept here is not too large to be found again.
  if (file.empty() || bytes.size() > kMaxBytes) return false;
  // A crash leaves the old icon or the new one, never half of one.
  return !platform::io::replace_file(file, bytes);
}
