// Two games started on one data folder: the second must refuse to run rather
// than write its records over the first one's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/platform/app/ProgramRun.h"

namespace {

using program_testing::LinesStartingWith;
using program_testing::Outcome;
using program_testing::ProgramRunner;

// Whether the process `pid` holds an flock on `folder`, as the kernel lists it.
bool HoldsLockOn(pid_t pid, const std::filesystem::path& folder) {
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) return false;
  const std::string owner = " " + std::to_string(pid) + " ", inode = ":" + std::to_string(st.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(owner) != std::string::npos &&
        line.find(inode) != std::string::npos)
      return true;
  return false;
}

TEST(SharedDataFolder, SecondGameExitsFiveAndTheFirstKeepsItsRecords) {
  ProgramRunner runner;
  if (!runner.Ready()) GTEST_SKIP() << "the program is not built: " << runner.Program();
  const std::filesystem::path data = runner.NewDataFolder();
  // The first game plays a whole game and more, so the second starts while it
  // runs; its bot lets half the zombies go, so that it loses a game in time.
  const ProgramRunner::Running first =
      runner.Launch({"--headless", "--bot", "--bot-skill", "0.5", "--frames", "6000", "--seed", "3"}, data);
  while (ProgramRunner::Alive(first) && !HoldsLockOn(first.pid, data)) usleep(10'000);
  ASSERT_TRUE(ProgramRunner::Alive(first)) << "the first game never held its data folder";
  const Outcome second = runner.Wait(runner.Launch({"--headless", "--bot", "--frames", "6000", "--seed", "4"}, data));
  const Outcome firstRun = runner.Wait(first);

  EXPECT_EQ(second.exitCode, 5) << second.err;
  const auto said = LinesStartingWith(second.err, "hacklands: ");
  ASSERT_EQ(said.size(), 1u) << second.err;
  EXPECT_EQ(said[0], "hacklands: the data folder " + data.string() + " is in use by another running game");
  EXPECT_EQ(second.out, "");

  ASSERT_EQ(firstRun.exitCode, 0) << firstRun.err;
  for (const char* file : {"save.bin", "slicestats.xml", "preferences.xml"})
    EXPECT_TRUE(std::filesystem::is_regular_file(data / file)) << file;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
  // What the first game wrote reads back cleanly once it is gone.
  const Outcome next = runner.Wait(runner.Launch({"--headless", "--frames", "60"}, data));
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.err.find("damaged"), std::string::npos) << next.err;
}

}  // namespace
