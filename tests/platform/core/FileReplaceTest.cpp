/*
 * Checks that replacing a file is all or nothing. The contents go to a neighbour with .tmp added,
 * which is then renamed over the target, so a failure at either stage leaves the old file alone
 * and no temporary behind. The folder is named after the process id, which keeps test processes
 * running at the same time apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/FileReplace.h"

namespace platform::core {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
 protected:
  FileReplaceTest() : dir_(fs::temp_directory_path() / ("file_replace_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~FileReplaceTest() override { fs::remove_all(dir_); }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static bool Write(const fs::path& path, const std::string& text, std::string& error) {
    // Passes the text as raw bytes with its length, without copying it.
    return ReplaceFile(path.string(), {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
  }

  fs::path dir_;
};

TEST_F(FileReplaceTest, ReplacesTheOldFileAndLeavesNoTemporary) {
  const fs::path path = dir_ / "data.bin";
  std::string error;
  ASSERT_TRUE(Write(path, "old", error)) << error;
  ASSERT_TRUE(Write(path, "new contents", error)) << error;
  EXPECT_EQ(Read(path), "new contents");
  EXPECT_FALSE(fs::exists(dir_ / "data.bin.tmp"));
}

TEST_F(FileReplaceTest, AFailedWriteKeepsTheOldFileAndCleansUp) {
  const fs::path path = dir_ / "data.bin";
  std::string error;
  ASSERT_TRUE(Write(path, "old", error)) << error;
  // A device that is always full: the few buffered bytes only fail when the file closes.
  fs::create_symlink("/dev/full", dir_ / "data.bin.tmp");
  // Opening the temporary follows the link under its name to the full device. The error has to
  // name that temporary, and the link itself has to be removed.
  EXPECT_FALSE(Write(path, "new", error));
  EXPECT_NE(error.find("data.bin.tmp"), std::string::npos) << error;
  EXPECT_EQ(Read(path), "old");
  EXPECT_FALSE(fs::is_symlink(dir_ / "data.bin.tmp"));

  // A target that cannot be renamed over (a folder with something in it).
  const fs::path folder = dir_ / "folder";
  // Here writing the temporary succeeds and only the rename fails, so this covers the cleanup of a
  // complete temporary.
  fs::create_directories(folder / "inside");
  EXPECT_FALSE(Write(folder, "text", error));
  EXPECT_NE(error.find("rename"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(dir_ / "folder.tmp"));
}

}  // namespace
}  // namespace platform::core
