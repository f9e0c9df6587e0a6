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

#include "platform/render/Png.h"
#include "tests/integration/GameWorld.h"

namespace {

using game_testing::DataFolder;
namespace fs = std::filesystem;

// The program beside this test program in the build tree.
fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hacklands"; }

// The figures of a run's summary that repeat (the frame costs are wall time and do not).
// Headless unless `where` asks for a window.
std::string RunProgram(const std::string& arguments, const fs::path& dataDir, const std::string& where = "--headless") {
  const std::string command =
      "'" + Program().string() + "' " + where + " " + arguments + " --data-dir '" + dataDir.string() + "' 2>/dev/null";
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
  const std::string bot = "--frames 16000 --seed 8 --bot --bot-skill 0.5";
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

// The games and the state hash of a run's output, which a windowed replay prints too.
std::string GamesAndState(const std::string& output) {
  const size_t at = output.find("games played:");
  return at == std::string::npos ? output : output.substr(at);
}

// The share of pixels in a rectangle of a picture that are not black.
double LitShare(const platform::render::PngImage& image, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
      lit += p[0] + p[1] + p[2] > 24 ? 1 : 0;
    }
  return double(lit) / double((x1 - x0) * (y1 - y0));
}

// A session recorded headless replays to the same games and state in windows
// of other sizes and shapes, each showing the recorded screen scaled to fit.
TEST_F(GameReplayTest, ATapeReplaysTheSameGameInAWindowOfAnySize) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the windowed replays";
  DataFolder record{"sizes-rec"};
  const std::string tape = (record.path / "session.tape").string();
  // Long enough for the bot to go through the menus and slice in its first game.
  const std::string recorded =
      GamesAndState(RunProgram("--frames 1200 --seed 5 --bot --record '" + tape + "'", record.path));
  ASSERT_NE(recorded.find("state hash:"), std::string::npos) << recorded;
  struct Window {
    const char* size;
    int width, height;
    // Where the scaled screen must show (x0, y0, x1, y1, rows from the top), and a bar beside it if any.
    int shown[4];
    int bar[4];
  };
  const Window windows[] = {
      {"1080x1920", 1080, 1920, {540, 0, 1080, 960}, {0, 0, 0, 0}},  // twice the size: the top right is the screen's
      {"960x540", 960, 540, {340, 0, 620, 540}, {0, 0, 320, 540}},   // landscape: bars left and right
  };
  for (const Window& w : windows) {
    DataFolder data{std::string("sizes-") + w.size};
    const std::string shot = (data.path / "last.png").string();
    const std::string out = RunProgram("--replay '" + tape + "' --mute --screenshot '" + shot + "'", data.path,
                                       std::string("--window ") + w.size);
    EXPECT_EQ(GamesAndState(out), recorded) << w.size;
    platform::render::PngImage image;
    std::string error;
    ASSERT_TRUE(platform::render::ReadPng(shot, image, error)) << w.size << ": " << error;
    ASSERT_EQ(image.width, w.width);
    ASSERT_EQ(image.height, w.height);
    EXPECT_GT(LitShare(image, w.shown[0], w.shown[1], w.shown[2], w.shown[3]), 0.5) << w.size;
    if (w.bar[2] > 0) {
      EXPECT_EQ(LitShare(image, w.bar[0], w.bar[1], w.bar[2], w.bar[3]), 0.0) << w.size;
    }
  }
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
      {"classic-then-clown", "--frames 16000 --seed 8 --bot --bot-skill 0.5"},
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
