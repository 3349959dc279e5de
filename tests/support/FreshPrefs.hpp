// A fresh preference folder per test, in the temporary folder; each test process
// removes the ones it made when it ends (support/test_main.cpp).
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

inline std::string fresh_prefs_prefix() { return "metro-prefs-" + std::to_string(::getpid()) + "-"; }

inline std::filesystem::path fresh_prefs_dir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() / (fresh_prefs_prefix() + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  return dir;
}

inline void remove_fresh_prefs_dirs() {
  namespace fs = std::filesystem;
  const std::string mine = fresh_prefs_prefix();
  std::error_code ec;
  for (fs::directory_iterator it(fs::temp_directory_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(mine, 0) == 0) fs::remove_all(it->path(), ec);
}

}  // namespace test_support
