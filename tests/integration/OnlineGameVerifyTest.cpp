// A game the program plays with online boards on is sent to the board server
// as a recorded game of its own, and the program's --verify replays that
// recorded game alone to the score it claims, on the build it names; a
// damaged one is refused. Each run is a process of the program of its own, as the server
// would start it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/social/GameSubmission.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/FakeBoardServer.h"

namespace {

using game_testing::DataFolder;
namespace fs = std::filesystem;

fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hacklands"; }

struct ProgramRun {
  std::string out;
  int exitCode = -1;
};

ProgramRun RunProgram(const std::string& arguments) {
  const std::string command = "'" + Program().string() + "' " + arguments + " 2>&1";
  ProgramRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) run.out += line;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

std::string LastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const size_t newline = text.rfind('\n', end);
  const size_t start = newline == std::string::npos ? 0 : newline + 1;
  return text.substr(start, end + 1 - start);
}

fs::path Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

class OnlineGameVerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built: " << Program();
  }
};

// The two summary lines of game `n` of a run's output, without their numbers.
std::string GameLines(const std::string& out, int n) {
  const std::string head = "game " + std::to_string(n) + ": ";
  const size_t at = out.find(head);
  if (at == std::string::npos) return {};
  const size_t second = out.find('\n', at);
  const size_t end = second == std::string::npos ? std::string::npos : out.find('\n', second + 1);
  return out.substr(at + head.size(), end == std::string::npos ? std::string::npos : end - at - head.size());
}

// The verdict line of a --verify run.
nlohmann::json Verdict(const ProgramRun& run) { return nlohmann::json::parse(LastLine(run.out), nullptr, false); }

// A session plays two games, the second after the first's game over through
// the menus; the second game's recorded game replays alone, in a process and
// a data folder of its own, to the same score and the same state at its
// game over, and the data folder keeps the last game played. Edited copies
// are still found out.
TEST_F(OnlineGameVerifyTest, TheSecondGameOfASessionReplaysAloneToItsScoreAndEnd) {
  platform::social::FakeBoardServer server;
  server.Start();
  DataFolder player{"online-player"}, verifier{"online-verifier"};
  const ProgramRun played =
      RunProgram("--headless --bot --bot-skill 0.4 --seed 5 --frames 14000 --leaderboard-url http://127.0.0.1:" +
                 std::to_string(server.port) + " --data-dir '" + player.path.string() + "'");
  ASSERT_EQ(played.exitCode, 0) << played.out;
  const std::vector<std::string> games = server.Games();
  ASSERT_GE(games.size(), 2u) << played.out;
  const std::string build = LastLine(RunProgram("--build-id").out);
  EXPECT_EQ(build.size(), 16u) << build;

  // The fake keeps "BOARD:BODY"; the data folder keeps the last game played.
  const auto bodyOf = [](const std::string& sent) { return sent.substr(sent.find(':') + 1); };
  std::ifstream kept(player.path / "lastgame.hkl", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bodyOf(games.back()));
  const std::string& sent = games[1];
  const std::string board = sent.substr(0, sent.find(':'));
  const std::string bytes = bodyOf(sent);
  std::string why;
  const auto game = platform::social::ReadGameSubmission(bytes, why);
  ASSERT_TRUE(game) << why;
  EXPECT_EQ(game->head.board, board);
  EXPECT_EQ(game->head.build, build);

  const fs::path file = Write(verifier.path / "game", bytes);
  const std::string verify = "--headless --verify '" + file.string() + "' --data-dir '" + verifier.path.string() + "'";
  const ProgramRun replayed = RunProgram(verify);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
  EXPECT_EQ(Verdict(replayed), (nlohmann::json{{"build", build},
                                               {"board", board},
                                               {"complete", true},
                                               {"claimed", game->head.claimedScore},
                                               {"score", game->head.claimedScore}}))
      << replayed.out;
  // Its only game is the session's second: mode, score, cuts, times, top multiplier and end state.
  const std::string second = GameLines(played.out, 2);
  ASSERT_FALSE(second.empty()) << played.out;
  EXPECT_EQ(GameLines(replayed.out, 1), second) << replayed.out;
  EXPECT_TRUE(GameLines(replayed.out, 2).empty()) << replayed.out;
  // Anyone replays it the same way, in a folder of its own.
  const ProgramRun anyone = RunProgram("--headless --replay '" + file.string() + "'");
  ASSERT_EQ(anyone.exitCode, 0) << anyone.out;
  EXPECT_EQ(GameLines(anyone.out, 1), second) << anyone.out;

  // An edited claim is only reported; the replay still reaches its own score.
  std::string edited = bytes;
  const int64_t higher = game->head.claimedScore + 1000;
  std::memcpy(edited.data() + platform::social::kClaimedScoreOffset, &higher, sizeof higher);
  Write(file, edited);
  const auto claimedMore = Verdict(RunProgram(verify));
  EXPECT_EQ(claimedMore.value("claimed", 0), higher);
  EXPECT_EQ(claimedMore.value("score", -1), game->head.claimedScore);

  // Sent as the other board's: the replay tells the board of the mode it played.
  platform::social::GameSubmissionHead otherBoard = game->head;
  otherBoard.board = board == "HKLDX_CLASSIC" ? "HKLDX_CLOWN" : "HKLDX_CLASSIC";
  const std::string tape(game->tape);
  Write(file, platform::social::WriteGameSubmissionHead(otherBoard, game->start) + tape);
  EXPECT_EQ(Verdict(RunProgram(verify)).value("board", ""), board);

  // A tape cut before its game's end, and a damaged head.
  const std::string head = bytes.substr(0, bytes.size() - tape.size());
  Write(file, head + tape.substr(0, tape.size() / 2));
  const ProgramRun cut = RunProgram(verify);
  EXPECT_EQ(cut.exitCode, 2) << cut.out;
  Write(file, bytes.substr(0, 20));
  const ProgramRun damaged = RunProgram(verify);
  EXPECT_EQ(damaged.exitCode, 2);
  EXPECT_NE(damaged.out.find("is damaged"), std::string::npos) << damaged.out;
}

}  // namespace
