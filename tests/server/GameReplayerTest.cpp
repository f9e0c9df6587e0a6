/*
 * Covers the two halves of replaying a game in a child process: RunProcess runs a command under
 * limits, and Judge turns what came of it into a verdict. Judge is fed handmade results, so each
 * ending is reached without a real replay, while RunProcess runs real shell commands.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "server/board/GameReplayer.h"

namespace board {
namespace {

// A run that ended well. The extra line in front makes Judge find the result among other output.
ProcessResult Printed(const std::string& line) {
  ProcessResult run;
  run.started = true;
  run.exitCode = 0;
  run.output = "frame cost: ...\n" + line + "\n";
  return run;
}

TEST(GameReplayer, JudgesEachWayAReplayCanEnd) {
  const ProcessLimits limits{30, 1 << 30, 1 << 20};
  const std::string good = R"({"build":"b1","board":"HKLDX_CLASSIC","complete":true,"claimed":420,"score":420})";
  // The timed-out and the killed run still carry a good result line, so these cases show that the
  // way a run ended outweighs the score it printed. notStarted stays as constructed.
  ProcessResult timedOut = Printed(good), killed = Printed(good), failed = Printed(""), notStarted;
  timedOut.timedOut = true;
  killed.exitCode = -1;
  killed.signal = SIGSEGV;
  failed.exitCode = 2;
  // The line break at the end must not reach the reason, which is compared exactly.
  failed.errors = "hacklands: the tape is damaged: frame 12 is cut short\n";
  struct Case {
    ProcessResult run;
    const char* board;
    bool verified;
    const char* reason;
  } cases[] = {
      {Printed(good), "HKLDX_CLASSIC", true, ""},
      {Printed(good), "HKLDX_CLOWN", false, "wrong board for its mode: the game is for HKLDX_CLASSIC"},
      {Printed(R"({"build":"b0","board":"HKLDX_CLASSIC","complete":true,"claimed":420,"score":420})"), "HKLDX_CLASSIC",
       false, "build not verifiable"},
      {Printed(R"({"build":"web1","board":"HKLDX_CLASSIC","complete":true,"claimed":420,"score":420})"),
       "HKLDX_CLASSIC", true, ""},
      {Printed(R"({"build":"b1","board":"HKLDX_CLASSIC","complete":true,"claimed":9999,"score":420})"), "HKLDX_CLASSIC",
       false, "the claimed score 9999 is not the replay's 420"},
      {Printed(R"({"build":"b1","board":"HKLDX_CLASSIC","complete":false,"claimed":420,"score":420})"), "HKLDX_CLASSIC",
       false, "the tape ends before its game does"},
      {Printed(R"({"build":"b1","board":"HKLDX_CLASSIC","claimed":"420","score":420})"), "HKLDX_CLASSIC", false,
       "the replay gave no result"},
      {timedOut, "HKLDX_CLASSIC", false, "the replay took longer than 30 s"},
      {killed, "HKLDX_CLASSIC", false, "the replay failed (signal 11)"},
      {failed, "HKLDX_CLASSIC", false,
       "the tape does not replay: hacklands: the tape is damaged: frame 12 is cut short"},
  };
  for (const Case& c : cases) {
    const auto verdict = Judge(c.run, c.board, {"b1", "web1"}, limits);
    // Tests that there is a verdict at all; whether the game was verified is a separate field.
    ASSERT_TRUE(verdict) << c.reason;
    EXPECT_EQ(verdict->verified, c.verified) << c.reason;
    EXPECT_EQ(verdict->reason, c.reason);
    if (c.verified) {
      EXPECT_EQ(verdict->score, 420);
    }
  }
  EXPECT_FALSE(Judge(notStarted, "HKLDX_CLASSIC", {"b1"}, limits)) << "a replay that never ran judges nothing";
}

TEST(ChildProcess, ReturnsOutputAndStopsWhatRunsTooLong) {
  // One second of running time and 64 bytes of output, small enough for the cases below to exceed.
  const ProcessLimits limits{1, int64_t(1) << 30, 64};
  const ProcessResult echo = RunProcess({"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, limits);
  EXPECT_TRUE(echo.started);
  EXPECT_EQ(echo.exitCode, 3);
  EXPECT_EQ(echo.output, "out\n");
  EXPECT_EQ(echo.errors, "err\n");
  const ProcessResult flood = RunProcess({"/bin/sh", "-c", "yes | head -c 100000"}, limits);
  EXPECT_EQ(flood.output.size(), 64u) << "output past the cap is read and dropped";
  // exec puts sleep in the shell's place, so the kill hits sleep itself and leaves no child
  // behind.
  const ProcessResult sleeper = RunProcess({"/bin/sh", "-c", "exec sleep 30"}, limits);
  EXPECT_TRUE(sleeper.timedOut);
  EXPECT_EQ(sleeper.signal, SIGKILL);
  // 127 is the code shells use for a command that was not found.
  EXPECT_EQ(RunProcess({"/nonexistent/program"}, limits).exitCode, 127);
}

}  // namespace
}  // namespace board
