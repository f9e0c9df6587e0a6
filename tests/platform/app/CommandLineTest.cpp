// Runs the hacklands program as a child process: the command line's errors,
// help and version, and the determinism of a headless run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/AssetPaths.h"
#include "tests/platform/app/ProgramRun.h"

namespace {

using program_testing::LinesStartingWith;
using program_testing::Outcome;

// Fixture for tests that judge the built program only by what a user sees: exit code, standard
// output and standard error. Start waits on nothing in this process but the runner's Outcome, so
// state passes between runs only through files under dir_.
class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once and GoogleTest then leaves out the test body, so no
    // test runs with dir_ still empty.
    if (!runner_.Ready()) GTEST_SKIP() << "the program is not built: " << runner_.Program();
    dir_ = runner_.Folder();
  }
  Outcome Start(const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& env = {}) {
    return runner_.Start(args, env);
  }

  // The "state hash: ..." line of a run's summary, or "" when it has none.
  static std::string StateHashLine(const std::string& out) {
    // Only the first match is returned. Two runs that both lack the line would compare equal as
    // "", so a caller has to rule out "" before comparing hashes.
    const auto lines = LinesStartingWith(out, "state hash: ");
    return lines.empty() ? "" : lines.front();
  }

  program_testing::ProgramRunner runner_;
  std::filesystem::path dir_;
};

TEST_F(CommandLine, BadArgumentsExitTwoWithOneLineSayingWhyAndPointingToTheHelp) {
  const std::string folder = dir_.string();
  // The parent folder does not exist, so no file can be created at this path. Both strings are
  // named locals because the table below keeps their c_str() pointers until the loop ends.
  const std::string noFolder = (dir_ / "no-such-folder" / "x").string();
  struct Case {
    std::vector<std::string> args;
    const char* said;  // part of the line
  } cases[] = {
      {{"--no-such-flag"}, "--no-such-flag"},
      {{"--headless", "--frames", "-5"}, "0 or more"},
      {{"--headless", "--frames", "ten"}, "--frames"},
      {{"--headless", "--frames", ""}, "--frames"},
      {{"--headless", "--seed", "abc"}, "--seed"},
      {{"--headless", "--seed", "-1"}, "0 or more"},
      {{"--headless", "--seed", ""}, "--seed"},
      {{"--bot-skill", "2"}, "--bot-skill"},
      {{"--headless", "--bot", "--bot-skill", "nan"}, "--bot-skill"},
      {{"--headless", "--bot", "--bot-skill", "-NaN"}, "--bot-skill"},
      {{"--replay", "no-such-file.tape"}, "no-such-file.tape"},
      {{"--headless", "--record", ""}, "--record"},
      {{"--headless", "--record", noFolder + ".tape"}, noFolder.c_str()},
      {{"--headless", "--record", folder}, folder.c_str()},
      {{"--screenshot", noFolder + ".png", "--frames", "1"}, noFolder.c_str()},
      {{"--headless", "--screenshot", (dir_ / "shot.png").string()}, "--headless"},
      {{"--headless", "--fullscreen"}, "--headless"},
      {{"--headless", "--window", "540x960"}, "--headless"},
  };
  for (const Case& c : cases) {
    // Every case shares the same checks, so the printed arguments are what tells a failing case
    // from the others.
    const std::string name = testing::PrintToString(c.args);
    const Outcome run = Start(c.args);
    EXPECT_EQ(run.exitCode, 2) << name;
    // One line, nothing more: why, and where to look.
    ASSERT_FALSE(run.err.empty()) << name;
    // The first newline must be the last character, which means exactly one line. On empty text
    // find gives npos and size() - 1 wraps round to the same value, so this check alone would
    // pass; the assertion before it is what catches a silent exit.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << name << ": " << run.err;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(run.err.rfind("hacklands: ", 0), 0u) << name << ": " << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << name << ": " << run.err;
    // The newline in the pattern puts the hint at the very end of the message, since the line has
    // no other newline.
    EXPECT_NE(run.err.find("(see hacklands --help)\n"), std::string::npos) << name << ": " << run.err;
    EXPECT_EQ(run.out, "") << name;
  }
}

// The recording's folder is tried for writing at the start; the try leaves nothing behind.
TEST_F(CommandLine, AWritableRecordingPathRunsAndLeavesOnlyTheTape) {
  const std::filesystem::path folder = dir_ / "tapes";
  std::filesystem::create_directory(folder);
  const Outcome run = Start({"--headless", "--frames", "2", "--record", (folder / "a.tape").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
  // Comparing the whole list, not just looking for the tape, makes any leftover file in the folder
  // fail the test. With one expected entry the directory's iteration order does not matter.
  EXPECT_EQ(files, std::vector<std::string>{"a.tape"});
}

TEST_F(CommandLine, ConflictingModesExitTwoWithAOneLineMessage) {
  const std::filesystem::path tape = dir_ / "session.tape";
  // The file exists but holds no recording, so the replay case is refused for its content and not
  // for a missing file. The temporary stream closes at the end of the statement, so the byte is on
  // disk before the program starts.
  std::ofstream(tape) << "x";
  const std::filesystem::path fifo = dir_ / "fifo.tape";  // opening it the ordinary way waits for a writer
  // No writer ever opens this pipe, so a program that simply opened it for reading would hang here
  // instead of exiting 2.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--bot"}, "--headless"},
      {{"--headless", "--record", (dir_ / "a.tape").string(), "--replay", tape.string()}, "together"},
      {{"--headless", "--replay", tape.string()}, "not a replay file"},
      {{"--headless", "--replay", fifo.string()}, "is not a regular file"},
      {{"--window", "wide", "--frames", "1"}, "WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    const std::string name = testing::PrintToString(c.args);
    const Outcome run = Start(c.args);
    EXPECT_EQ(run.exitCode, 2) << name;
    // The engine's start-up may log before the game refuses; the refusal is one line of its own.
    const std::vector<std::string> said = LinesStartingWith(run.err, "hacklands: ");
    // Must be an assertion: said[0] is read next, and an empty list would be indexed out of range.
    ASSERT_EQ(said.size(), 1u) << name << ": " << run.err;
    EXPECT_NE(said[0].find(c.said), std::string::npos) << name << ": " << said[0];
  }
}

TEST_F(CommandLine, HelpAndVersionExitZeroOnStandardOutput) {
  const Outcome help = Start({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage:"), std::string::npos) << help.out;
  for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--bot", "--replay", "--version"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  EXPECT_NE(help.out.find("5 the data folder is in use by another running game"), std::string::npos) << help.out;
  // Help that was asked for is output, not an error, so standard error stays empty.
  EXPECT_EQ(help.err, "");

  const Outcome version = Start({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // Only the program's name is fixed, so the version number can change without touching this test.
  EXPECT_EQ(version.out.rfind("hacklands ", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");
}

TEST_F(CommandLine, SameSeedSameStateHashAndAnotherSeedAnother) {
  const std::vector<std::string> seed1{"--headless", "--frames", "600", "--seed", "1"};
  const Outcome a = Start(seed1);
  const Outcome b = Start(seed1);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  const std::string hash = StateHashLine(a.out);
  // Without this, two summaries with no hash line would count as the same state.
  ASSERT_NE(hash, "") << a.out;
  EXPECT_EQ(StateHashLine(b.out), hash);
  // The newline closes the number: "frames: 6000" would not match.
  EXPECT_NE(a.out.find("frames: 600\n"), std::string::npos) << a.out;

  // Differs from the first runs in the seed alone. A hash that ignored the state would pass the
  // equality above but fail here.
  const Outcome other = Start({"--headless", "--frames", "600", "--seed", "2"});
  ASSERT_EQ(other.exitCode, 0) << other.err;
  EXPECT_NE(StateHashLine(other.out), hash);
}

TEST_F(CommandLine, WithoutADisplayTheWindowedGameExitsThreeWithOneLineUnlessADriverWasChosen) {
  const Outcome unseen = Start({"--frames", "2"});
  EXPECT_EQ(unseen.exitCode, 3);
  EXPECT_EQ(LinesStartingWith(unseen.err, "hacklands: no display to open a window on").size(), 1u) << unseen.err;
  // The line above counts the refusal, this one every line the program prefixes with its name.
  // Both being 1 means the refusal is the only such line, while other log lines remain allowed.
  EXPECT_EQ(LinesStartingWith(unseen.err, "hacklands:").size(), 1u) << unseen.err;
  // A driver chosen on purpose is the user's: it is not refused for drawing nowhere.
  for (const char* driver : {"offscreen", "dummy"}) {
    // The exit code is left open here; the test only rules out the refusal for a missing display.
    const Outcome chosen = Start({"--frames", "2"}, {{"SDL_VIDEODRIVER", driver}});
    EXPECT_TRUE(LinesStartingWith(chosen.err, "hacklands: no display").empty()) << driver << ": " << chosen.err;
  }
}

// Normal play shows the terminal warnings and errors only; --verbose shows the
// development lines too. The summary stays on standard output either way.
TEST_F(CommandLine, StandardErrorShowsTheDevelopmentLinesOnlyWhenVerbose) {
  struct Case {
    std::vector<std::string> args;
    bool developmentLines;
  } cases[] = {
      {{"--headless", "--frames", "30"}, false},
      {{"--headless", "--frames", "30", "--verbose"}, true},
  };
  for (const Case& c : cases) {
    const std::string name = testing::PrintToString(c.args);
    const Outcome run = Start(c.args);
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    EXPECT_EQ(LinesStartingWith(run.out, "state hash: ").size(), 1u) << name << ": " << run.out;
    // The added newline lets a "Load" on the very first line match too. Newlines on both sides
    // demand the whole line, so "Loading" does not count.
    const bool loadShown = ("\n" + run.err).find("\nLoad\n") != std::string::npos;
    EXPECT_EQ(loadShown, c.developmentLines) << name << ": " << run.err;
    if (!c.developmentLines) {
      // Stricter than the check for "Load": a quiet run of this kind must print nothing at all
      // there.
      EXPECT_EQ(run.err, "") << name;
    }
  }
}

// The content check reads the files of --assets: damaged names of a mode are
// faults, each on a line of its own, and the check exits 1.
TEST_F(CommandLine, TheContentCheckFindsAModeWithoutItsTextsOrItsRecordElement) {
  // The damage is done to a copy, so the real content files stay as they are for other tests.
  const std::filesystem::path assets = dir_ / "assets";
  std::filesystem::create_directories(assets);
  for (const char* file : {"texts.json", "modes.json", "waves.json"})
    std::filesystem::copy_file(platform::core::AssetPath(file), assets / file);
  std::stringstream modes;
  modes << std::ifstream(assets / "modes.json").rdbuf();
  std::string text = modes.str();
  // The quotes are part of each pattern, so only a complete JSON string matches, and only its
  // first occurrence is replaced. If a name is no longer in modes.json, find returns npos and
  // replace throws std::out_of_range, so the test fails instead of checking undamaged content.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{R"("menu.clown")", R"("menu.nowhere")"},
                                 {R"("ClownHiScore")", R"("ClownBest")"}})
    text.replace(text.find(from), from.size(), to);
  std::ofstream(assets / "modes.json") << text;

  const Outcome check = Start({"--check-content", "--assets", assets.string()});
  EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
  // Each replacement causes one fault: the lost record name is reported for the modes as a whole,
  // the unknown text for the one mode that uses it. The total of 2 also shows that the rest of the
  // copied content raises none.
  for (const char* line :
       {"modes.json: modes: no mode keeps its high score in \"ClownHiScore\", which saved records hold\n",
        "modes.json: modes[1] (Clown).button: no text named \"menu.nowhere\" in texts.json\n",
        "content check: 2 faults in "})
    EXPECT_NE(check.out.find(line), std::string::npos) << line << check.out;
}

// Zero is the lowest count allowed by the "0 or more" rule that refuses -5, and the summary is
// still printed when no frame has run.
TEST_F(CommandLine, ZeroFramesIsAValidRun) {
  const Outcome run = Start({"--headless", "--frames", "0"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("frames: 0\n"), std::string::npos) << run.out;
}

}  // namespace
