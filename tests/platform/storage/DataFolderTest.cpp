#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/storage/TempFolder.h"

namespace platform::storage {
namespace {

TEST(DataFolder, DefaultsToThePerUserFolderOfTheGame) {
  storage_testing::TempFolder home;
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::string saved = previous ? previous : "";
  ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  const DataFolder folder;
  if (previous) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(folder.Path(), home.Path() + "/Hacklands");
  EXPECT_TRUE(folder.Usable());
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

TEST(DataFolder, OverrideIsCreatedOrReportedWhenImpossible) {
  storage_testing::TempFolder root;
  const DataFolder nested(root.File("a/b//"));
  EXPECT_EQ(nested.Path(), root.File("a/b"));
  EXPECT_TRUE(nested.Usable());
  EXPECT_EQ(nested.PathOf("save.bin"), root.File("a/b/save.bin"));

  storage_testing::WriteRaw(root.File("file"), "x");
  std::vector<std::string> log;
  auto previous = core::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
  const DataFolder blocked(root.File("file/sub"));
  core::Log::SetSink(std::move(previous));
  EXPECT_FALSE(blocked.Usable());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot create the data folder"), std::string::npos);
}

}  // namespace
}  // namespace platform::storage
