#include <gtest/gtest.h>

#include "FreshPrefs.hpp"  // beside this file: not every suite has tests/ on its include path

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Or every run of the suites would leave a thousand folders behind.
  test_support::remove_fresh_prefs_dirs();
  return result;
}
