/*
 * Checks where log lines go: to the installed sink, or to standard error when there is none. Both
 * the sink and the level threshold are process-wide, so each test puts back the sink it found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform::core {
namespace {

using Level = Log::Level;

TEST(Log, TheSinkReceivesEveryLineWithItsLevel) {
  std::vector<std::pair<Level, std::string>> got;
  // SetSink hands back the sink it replaces. This one captures a local by reference, so it must be
  // gone before the test returns.
  Log::Sink previous = Log::SetSink([&](Level level, std::string_view line) { got.emplace_back(level, line); });
  Log::Write("Load");
  Log::Warn("Font: missing");
  Log::Error("Storage: cannot write");
  Log::Write(Level::Warning, "Pool: no template");
  // A sink that takes only the line still sees every one.
  std::vector<std::string> lines;
  // From here on the first sink gets nothing more, which is why got still holds four entries at
  // the end.
  Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  Log::Write("Save");
  Log::Error("Storage: damaged");
  Log::SetSink(std::move(previous));
  EXPECT_EQ(got, (std::vector<std::pair<Level, std::string>>{{Level::Info, "Load"},
                                                             {Level::Warning, "Font: missing"},
                                                             {Level::Error, "Storage: cannot write"},
                                                             {Level::Warning, "Pool: no template"}}));
  EXPECT_EQ(lines, (std::vector<std::string>{"Save", "Storage: damaged"}));
}

TEST(Log, StandardErrorShowsWarningsAndErrorsUnlessEverythingIsAskedFor) {
  // With a null sink, lines go to standard error.
  const Log::Sink previous = Log::SetSink(nullptr);
  struct Case {
    Level shownFrom;
    const char* expected;
  } cases[] = {
      {Level::Warning, "warned\nfailed\n"},
      {Level::Info, "told\nwarned\nfailed\n"},
      {Level::Error, "failed\n"},
  };
  for (const Case& c : cases) {
    // Lines below this level are left out: from Warning on, "told" is dropped and the other two
    // are shown.
    Log::ShowFrom(c.shownFrom);
    testing::internal::CaptureStderr();
    Log::Write("told");
    Log::Warn("warned");
    Log::Error("failed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << int(c.shownFrom);
  }
  // The threshold would otherwise stay at Error, the last case, for later tests.
  Log::ShowFrom(Level::Warning);
  Log::SetSink(previous);
}

}  // namespace
}  // namespace platform::core
