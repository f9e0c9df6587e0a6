#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Each folder the game cannot keep its files in gets one log line with the
// real cause, and the game plays on without it.
TEST(DataFolder, UnusableFolderIsReportedOnceWithItsCause) {
  storage_testing::TempFolder root;
  storage_testing::WriteRaw(root.File("file"), "x");
  std::filesystem::create_symlink("loop", root.File("loop"));
  struct Case {
    std::string path;
    const char* cause;
  };
  const Case cases[] = {
      {root.File("file"), "it is not a folder"},
      {root.File("file/sub"), "Not a directory"},
      {root.File("loop"), "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    auto previous = core::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    const DataFolder folder(c.path);
    core::Log::SetSink(std::move(previous));
    EXPECT_FALSE(folder.Usable()) << c.path;
    EXPECT_FALSE(folder.InUse()) << c.path;
    ASSERT_EQ(log.size(), 1u) << c.path;
    EXPECT_NE(log[0].find(c.path + ": " + c.cause), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("without saving"), std::string::npos) << log[0];
  }
}

// A folder of another user that this one may not enter. Permissions do not
// stop root, so a root test run drops to an unprivileged user in a child.
TEST(DataFolder, FolderThatCannotBeEnteredIsReportedOnce) {
  storage_testing::TempFolder root;
  const std::string locked = root.File("locked");
  std::filesystem::create_directory(locked);
  ::chmod(root.Path().c_str(), 0755);
  ::chmod(locked.c_str(), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    std::vector<std::string> log;
    core::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    const DataFolder folder(locked);
    const bool said = log.size() == 1 && log[0].find(locked + ": Permission denied") != std::string::npos;
    ::_exit(folder.Usable() ? 1 : said ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot drop to an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: taken as usable, 2: not one line saying why";
}

// The lock belongs to the process: engines of one process share a folder (the
// tests run several), while a lock held through another open file, as another
// running game holds it, leaves the folder in use.
TEST(DataFolder, OneProcessSharesTheFolderAnotherHolderKeepsIt) {
  storage_testing::TempFolder root;
  std::filesystem::create_symlink(root.Path(), root.File("link"));
  {
    const DataFolder first(root.Path());
    const DataFolder second(root.File("link"));
    EXPECT_TRUE(first.Usable());
    EXPECT_TRUE(second.Usable());
  }
  const int other = ::open(root.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);  // free again once both are gone
  std::vector<std::string> log;
  auto previous = core::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
  const DataFolder blocked(root.Path());
  core::Log::SetSink(std::move(previous));
  ::close(other);
  EXPECT_TRUE(blocked.InUse());
  EXPECT_FALSE(blocked.Usable());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("in use by another running game"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace platform::storage
