#include "promo/panels/IconCache.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.hpp"
#include "platform/store/PreferenceStore.hpp"

namespace {

std::string hex_hash(const std::string& text) {
  // FNV-1a, 64 bits: a file name, not a secret.
  uint64_t h = 1469598103934665603ull;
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
  std::filesystem::path file = file_of(url);
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  if (std::filesystem::file_size(file, ec) > kMaxBytes || ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof()) return std::nullopt;
  return bytes.str();
}

bool IconCache::keep(const std::string& url, const std::string& bytes) const {
  std::filesystem::path file = file_of(url);
  if (file.empty() || bytes.size() > kMaxBytes) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // A fresh temporary beside the file, then a rename: a crash leaves the old icon or
  // the new one, never half of one.
  std::string temp = file.string() + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}
