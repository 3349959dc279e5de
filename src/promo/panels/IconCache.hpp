// The last good icon of each promotion address, kept in a folder beside the
// preference store so that an offline run still shows the last configuration's icons.
// Files are named by a hash of the address and replaced atomically.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

class IconCache {
 public:
  // Refuses files above this size (the download cap).
  static constexpr size_t kMaxBytes = 2 * 1024 * 1024;

  explicit IconCache(platform::Engine& engine);
  std::optional<std::string> find(const std::string& url) const;
  // False (logged once by the caller's log) when it could not be written.
  bool keep(const std::string& url, const std::string& bytes) const;
  std::filesystem::path file_of(const std::string& url) const;

 private:
  std::filesystem::path folder_;
};
