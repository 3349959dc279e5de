// The last good icon of each promotion address, kept in a folder beside the
// preference store so that an offline run still shows the last configuration's icons.
// Files are named by a hash of the address and replaced atomically. The folder is kept
// under kFolderBytes, the least recently used icon going first (a server that rotates
// its addresses would fill it otherwise), and nothing is written when the disk is
// nearly full: the unlock keys need that room more.
#pragma once
#include <cstdint>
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
  static constexpr uintmax_t kFolderBytes = 4 * 1024 * 1024;
  // Free space a write must leave on the disk.
  static constexpr uintmax_t kDiskReserve = 64 * 1024 * 1024;

  explicit IconCache(platform::Engine& engine);
  std::optional<std::string> find(const std::string& url) const;
  // False (logged once by the caller's log) when it could not be written.
  bool keep(const std::string& url, const std::string& bytes) const;
  std::filesystem::path file_of(const std::string& url) const;
  // The icons' bytes on disk.
  uintmax_t folder_bytes() const;

 private:
  void trim(uintmax_t keep_free_for) const;
  std::filesystem::path folder_;
};
