// The program's sessions repeat: two bot runs with the same seed print the
// same summary, a recorded session replays to it on another data folder, and
// the recorded games kept with the tests replay to the summaries they were
// recorded with. Each run is a process of the program of its own, as a player
// would start it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/integration/GameWorld.h"

namespace {

using game_testing::DataFolder;
namespace fs = std::filesystem;

// The program beside this test program in the build tree.
fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hacklands"; }

// The figures of a run's summary that repeat (the frame costs are wall time and do not).
std::string RunProgram(const std::string& arguments, const fs::path& dataDir) {
  const std::string command =
      "'" + Program().string() + "' --headless " + arguments + " --data-dir '" + dataDir.string() + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
      if (std::string_view(line).rfind("frame cost:", 0) != 0) out += line;
    if (::pclose(pipe) != 0) out += "(the program failed)\n";
  }
  return out;
}

std::string Summary(const std::string& output) {
  // The summary starts at "frames:"; before it come the game's log lines.
  const size_t at = output.find("frames:");
  return at == std::string::npos ? output : output.substr(at);
}

class GameReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built: " << Program();
  }
};

TEST_F(GameReplayTest, TheSameSeedPlaysTheSameGamesAndATapeReplaysThemElsewhere) {
  DataFolder first{"replay-a"}, second{"replay-b"}, third{"replay-c"};
  const std::string tape = (first.path / "session.tape").string();
  const std::string bot = "--frames 12000 --seed 8 --bot --bot-skill 0.5";
  const std::string recorded = Summary(RunProgram(bot + " --record '" + tape + "'", first.path));
  EXPECT_NE(recorded.find("game 2: Clown"), std::string::npos) << recorded;
  EXPECT_EQ(Summary(RunProgram(bot, second.path)), recorded);
  EXPECT_EQ(Summary(RunProgram("--replay '" + tape + "'", third.path)), recorded);
}

// The games a summary tells of, without the state hash: a tape must keep playing out to the same
// games, while looks that play no part (an effect's path, say) may change.
std::string Games(const std::string& summary) {
  const size_t at = summary.find("state hash:");
  return at == std::string::npos ? summary : summary.substr(0, at);
}

fs::path ReplaysFolder() {
  const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
  return fs::path(source ? source : ".") / "tests" / "replays";
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each NAME.tape in tests/replays has the games it was recorded with in NAME.txt.
TEST_F(GameReplayTest, RecordedGamesReplayToTheirSummaries) {
  int replayed = 0;
  for (const auto& entry : fs::directory_iterator(ReplaysFolder())) {
    if (entry.path().extension() != ".tape") continue;
    DataFolder data{"replays"};
    EXPECT_EQ(Games(Summary(RunProgram("--replay '" + entry.path().string() + "'", data.path))),
              ReadText(fs::path(entry.path()).replace_extension(".txt")))
        << entry.path().filename();
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

// A replay feeds the recorded input, not the bot's: the bot run each tape was recorded from (the
// commands in tests/replays/README.md) must still play its games, or the bot chooses differently.
TEST_F(GameReplayTest, TheBotStillPlaysTheRecordedGames) {
  const struct {
    const char* name;
    const char* botArguments;
  } recorded[] = {
      {"classic-then-clown", "--frames 12000 --seed 8 --bot --bot-skill 0.5"},
      {"weak-bot", "--frames 6000 --seed 21 --bot --bot-skill 0.3"},
  };
  for (const auto& tape : recorded) {
    DataFolder data{"bot-replays"};
    EXPECT_EQ(Games(Summary(RunProgram(tape.botArguments, data.path))),
              ReadText(ReplaysFolder() / (std::string(tape.name) + ".txt")))
        << tape.name;
  }
}

}  // namespace
