// A game the program plays with online boards on is sent to the board server
// with the session's tape, and the program's --verify replays that recorded
// game to the score it claims, on the build it names; a damaged one is
// refused. Each run is a process of the program of its own, as the server
// would start it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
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

TEST_F(OnlineGameVerifyTest, ASubmittedGameReplaysToItsOwnScore) {
  platform::social::FakeBoardServer server;
  server.Start();
  DataFolder player{"online-player"}, verifier{"online-verifier"};
  const ProgramRun played =
      RunProgram("--headless --bot --bot-skill 0.4 --seed 5 --frames 5000 --leaderboard-url http://127.0.0.1:" +
                 std::to_string(server.port) + " --data-dir '" + player.path.string() + "'");
  ASSERT_EQ(played.exitCode, 0) << played.out;
  const std::vector<std::string> games = server.Games();
  ASSERT_FALSE(games.empty()) << played.out;
  const std::string build = LastLine(RunProgram("--build-id").out);
  EXPECT_EQ(build.size(), 16u) << build;

  // The fake keeps "BOARD:BODY"; the last game played is the one a tape of the whole session ends with.
  const std::string& sent = games.back();
  const std::string board = sent.substr(0, sent.find(':'));
  const std::string bytes = sent.substr(board.size() + 1);
  std::string why;
  const auto game = platform::social::ReadGameSubmission(bytes, why);
  ASSERT_TRUE(game) << why;
  EXPECT_EQ(game->head.board, board);
  EXPECT_EQ(game->head.build, build);

  const fs::path file = Write(verifier.path / "game", bytes);
  const std::string verify = "--headless --verify '" + file.string() + "' --data-dir '" + verifier.path.string() + "'";
  const ProgramRun replayed = RunProgram(verify);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
  const auto line = nlohmann::json::parse(LastLine(replayed.out), nullptr, false);
  EXPECT_EQ(line, (nlohmann::json{{"build", build},
                                  {"board", board},
                                  {"complete", true},
                                  {"claimed", game->head.claimedScore},
                                  {"score", game->head.claimedScore}}))
      << replayed.out;

  // An edited claim is only reported; the replay still reaches its own score.
  std::string edited = bytes;
  const int64_t higher = game->head.claimedScore + 1000;
  std::memcpy(edited.data() + platform::social::kClaimedScoreOffset, &higher, sizeof higher);
  Write(file, edited);
  const auto claimedMore = nlohmann::json::parse(LastLine(RunProgram(verify).out), nullptr, false);
  EXPECT_EQ(claimedMore.value("claimed", 0), higher);
  EXPECT_EQ(claimedMore.value("score", -1), game->head.claimedScore);

  // A tape cut before its game's end: no game ended in it.
  const std::string tape(game->tape);
  const std::string head = bytes.substr(0, bytes.size() - tape.size());
  Write(file, head + tape.substr(0, tape.size() / 2));
  const ProgramRun cut = RunProgram(verify);
  EXPECT_EQ(cut.exitCode, 2) << cut.out;

  // A damaged head.
  Write(file, bytes.substr(0, 20));
  const ProgramRun damaged = RunProgram(verify);
  EXPECT_EQ(damaged.exitCode, 2);
  EXPECT_NE(damaged.out.find("is damaged"), std::string::npos) << damaged.out;
}

}  // namespace
