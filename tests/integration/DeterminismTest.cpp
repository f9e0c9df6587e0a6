// A long session of the autoplay bot, run twice as separate processes with
// the same seed, ends in the same game state: the same games, scores, cuts
// and state hash. Separate processes put the heap and the libraries at other
// addresses each time, so any result that hangs on an address shows here.
// HACKLANDS_DETERMINISM_FRAMES sets the session's length: 100000 by hand,
// fewer in a sanitized build, whose frames cost many times more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/platform/app/ProgramRun.h"

namespace {

using program_testing::LinesStartingWith;

int64_t SessionFrames() {
  const char* env = std::getenv("HACKLANDS_DETERMINISM_FRAMES");
  const int64_t frames = env ? std::atoll(env) : 0;
  return frames > 0 ? frames : 10'000;
}

// Everything the summary says except the wall-clock frame costs.
std::string Deterministic(const std::string& summary) {
  std::string kept;
  size_t at = 0;
  while (at < summary.size()) {
    size_t end = summary.find('\n', at);
    end = end == std::string::npos ? summary.size() : end + 1;
    const std::string line = summary.substr(at, end - at);
    if (line.rfind("frame cost:", 0) != 0) kept += line;
    at = end;
  }
  return kept;
}

TEST(Determinism, TheSameSeedEndsALongBotSessionInTheSameState) {
  program_testing::ProgramRunner runner;
  if (!runner.Ready()) GTEST_SKIP() << "the program is not built: " << runner.Program();
  const std::string frames = std::to_string(SessionFrames());
  const auto session = [&](const char* seed) {
    return runner.Start({"--headless", "--bot", "--frames", frames, "--seed", seed});
  };
  const auto first = session("7");
  const auto second = session("7");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // The bot must have played whole games, or an idle menu would pass as determinism.
  EXPECT_EQ(LinesStartingWith(first.out, "game 1: ").size(), 1u) << first.out;
  ASSERT_EQ(LinesStartingWith(first.out, "state hash: ").size(), 1u) << first.out;
  EXPECT_EQ(Deterministic(second.out), Deterministic(first.out));

  const auto other = session("8");
  ASSERT_EQ(other.exitCode, 0) << other.err;
  EXPECT_NE(LinesStartingWith(other.out, "state hash: "), LinesStartingWith(first.out, "state hash: "));
}

}  // namespace
