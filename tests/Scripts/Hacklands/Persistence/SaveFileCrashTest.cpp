// A process that is killed while it saves never loses the record: after
// every kill the file loads as a whole record, the last one written or the
// one before it. The child saves as the game does, through the data folder's
// background writer, so the kill lands in the writer's thread as often as in
// the saving one. The test runs this same program as the child, switched
// into child mode by an environment variable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "tests/Scripts/Hacklands/Persistence/GameRecord.h"
#include "tests/platform/storage/TempFolder.h"

extern char** environ;

namespace Hacklands {
namespace {

using persistence_testing::GameRecord;

constexpr const char* kChildFolder = "HACKLANDS_SAVE_CRASH_CHILD";
constexpr const char* kChildTest = "SaveFileCrash.ChildSavesUntilKilled";

// Child mode: each save stores a classic high score equal to its own save counter.
TEST(SaveFileCrash, ChildSavesUntilKilled) {
  const char* folder = std::getenv(kChildFolder);
  if (!folder) GTEST_SKIP() << "runs only as the child of RecordSurvivesKillsAtRandomMoments";
  platform::core::Log::SetSink([](std::string_view) {});
  GameRecord game(folder, platform::storage::BackgroundWriter::Mode::Background);
  game.store->Load();
  for (;;) {
    game.classic->SetValue(int(game.Data().SaveTag + 1));
    game.store->Save(true);
  }
}

pid_t SpawnChild(const std::string& folder) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kChildFolder) + "=" + folder);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe", filter = std::string("--gtest_filter=") + kChildTest;
  char* argv[] = {self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// The identity of the file at `path` (0 when there is none): every save puts a new file in place.
ino_t FileId(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Waits until the child has put a new save in place, so that the kill lands
// among its saves however long the program takes to start.
bool WaitForASave(const std::string& path, ino_t before) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (FileId(path) == before || FileId(path) == 0) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

TEST(SaveFileCrash, RecordSurvivesKillsAtRandomMoments) {
  if (std::getenv(kChildFolder)) GTEST_SKIP();
  storage_testing::TempFolder folder;
  auto previous = platform::core::Log::SetSink([](std::string_view) {});
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  int64_t last = 0;
  int kills = 0;
  while (kills < 300 && std::chrono::steady_clock::now() < deadline) {
    const std::string file = folder.Path() + "/save.bin";
    const ino_t before = FileId(file);
    const pid_t child = SpawnChild(folder.Path());
    ASSERT_GT(child, 0);
    const bool saved = WaitForASave(file, before);
    if (!saved) ::kill(child, SIGKILL);
    ASSERT_TRUE(saved) << "the child wrote no save";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
    ++kills;

    GameRecord game(folder.Path());
    game.classic->SetValue(-1);
    game.store->Load();
    ASSERT_TRUE(folder.FilesStartingWith("save.bin.damaged").empty()) << "after kill " << kills;
    const int64_t tag = game.Data().SaveTag;
    ASSERT_GT(tag, last) << "the record was lost or an older one came back after kill " << kills;
    ASSERT_EQ(game.classic->Value(), tag) << "a mixed record after kill " << kills;
    last = tag;
  }
  platform::core::Log::SetSink(std::move(previous));
  EXPECT_GE(kills, 50);  // a few hundred on a usual machine; fewer on a slow or loaded one
}

// The run ends (the engine and its storage go) right after the records were
// handed to the writer: the last of them is on disk, whole (the others may
// never have been written: each took the place of the one queued before it).
TEST(SaveFileCrash, TheLastSaveIsOnDiskWhenTheRunEnds) {
  storage_testing::TempFolder folder;
  {
    GameRecord game(folder.Path(), platform::storage::BackgroundWriter::Mode::Background);
    game.store->Load();
    for (int score = 1; score <= 30; ++score) {
      game.classic->SetValue(score);
      ASSERT_TRUE(game.store->Save(true));
    }
  }
  GameRecord next(folder.Path());
  next.store->Load();
  EXPECT_EQ(next.Data().SaveTag, 30);
  EXPECT_EQ(next.classic->Value(), 30);
  EXPECT_TRUE(folder.FilesStartingWith("save.bin.tmp-").empty());
}

}  // namespace
}  // namespace Hacklands
