#pragma once
// Helpers of the menu tests: where the game's assets are, and a data folder
// of the test's own, so tests running side by side never share files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace menus_testing {

inline std::string AssetsFolder() {
  const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
  return (std::filesystem::path(source ? source : ".") / "assets").string();
}

// A fresh, empty folder named after the running test and this process.
inline std::string OwnDataFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid());
  std::replace(name.begin(), name.end(), '/', '_');
  const auto folder = std::filesystem::temp_directory_path() / ("menus_" + name);
  std::filesystem::remove_all(folder);
  return folder.string();
}

}  // namespace menus_testing
