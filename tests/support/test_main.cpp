#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // The preference folders this process made (support/GameApp.hpp) go with it, or
  // every run of the suites would leave a thousand behind.
  namespace fs = std::filesystem;
  const std::string mine = "metro-prefs-" + std::to_string(::getpid()) + "-";
  std::error_code ec;
  for (fs::directory_iterator it(fs::temp_directory_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(mine, 0) == 0) fs::remove_all(it->path(), ec);
  return result;
}
