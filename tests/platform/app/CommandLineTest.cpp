// Runs the hacklands program as a child process: the command line's errors,
// help and version, and the determinism of a headless run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program sits in the build folder's app/, beside the tests/ folder that
// holds this test; HACKLANDS_PROGRAM names another.
fs::path ProgramPath() {
  if (const char* env = std::getenv("HACKLANDS_PROGRAM")) return env;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hacklands";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    program_ = ProgramPath();
    if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built: " << program_;
    char pattern[] = "/tmp/hacklands_cli_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // Runs the program with `args`, its own fresh data folder and no display.
  Outcome Start(const std::vector<std::string>& args) {
    const fs::path data = dir_ / ("data" + std::to_string(runs_++));
    fs::create_directories(data);
    const fs::path outPath = dir_ / "out", errPath = dir_ / "err";
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int none = open("/dev/null", O_RDONLY);
      dup2(out, 1), dup2(err, 2), dup2(none, 0);
      setenv("HACKLANDS_DATA_DIR", data.c_str(), 1);
      unsetenv("DISPLAY");
      std::vector<char*> argv{const_cast<char*>(program_.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program_.c_str(), argv.data());
      _exit(127);
    }
    Outcome run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
  }

  // The "state hash: ..." line of a run's summary, or "" when it has none.
  static std::string StateHashLine(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("state hash: ", 0) == 0) return line;
    return "";
  }

  // The lines of `text` that the program itself says ("hacklands: ...").
  static std::vector<std::string> ProgramLines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("hacklands: ", 0) == 0) found.push_back(line);
    return found;
  }

  fs::path program_, dir_;
  int runs_ = 0;
};

TEST_F(CommandLine, BadArgumentsExitTwoWithOneLineSayingWhyThenTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* said;  // part of the first line of stderr
  } cases[] = {
      {{"--no-such-flag"}, "--no-such-flag"},          {{"--headless", "--frames", "-5"}, "0 or more"},
      {{"--headless", "--frames", "ten"}, "--frames"}, {{"--headless", "--seed", "abc"}, "--seed"},
      {{"--bot-skill", "2"}, "--bot-skill"},           {{"--replay", "no-such-file.tape"}, "no-such-file.tape"},
  };
  for (const Case& c : cases) {
    const std::string name = testing::PrintToString(c.args);
    const Outcome run = Start(c.args);
    EXPECT_EQ(run.exitCode, 2) << name;
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first.rfind("hacklands: ", 0), 0u) << name << ": " << run.err;
    EXPECT_NE(first.find(c.said), std::string::npos) << name << ": " << first;
    const size_t usage = run.err.find("Usage:");
    EXPECT_NE(usage, std::string::npos) << name << ": " << run.err;
    // The message is the one line before the usage.
    EXPECT_GT(usage, first.size()) << name;
    EXPECT_EQ(run.err.find('\n'), first.size()) << name;
    EXPECT_EQ(run.out, "") << name;
  }
}

TEST_F(CommandLine, ConflictingModesExitTwoWithAOneLineMessage) {
  const fs::path tape = dir_ / "session.tape";
  std::ofstream(tape) << "x";
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--bot"}, "--headless"},
      {{"--headless", "--record", (dir_ / "a.tape").string(), "--replay", tape.string()}, "together"},
      {{"--headless", "--replay", tape.string()}, "not a replay file"},
      {{"--window", "wide", "--frames", "1"}, "WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    const std::string name = testing::PrintToString(c.args);
    const Outcome run = Start(c.args);
    EXPECT_EQ(run.exitCode, 2) << name;
    // The engine's start-up may log before the game refuses; the refusal is one line of its own.
    const std::vector<std::string> said = ProgramLines(run.err);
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
  EXPECT_EQ(help.err, "");

  const Outcome version = Start({"--version"});
  EXPECT_EQ(version.exitCode, 0);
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
  ASSERT_NE(hash, "") << a.out;
  EXPECT_EQ(StateHashLine(b.out), hash);
  EXPECT_NE(a.out.find("frames: 600\n"), std::string::npos) << a.out;

  const Outcome other = Start({"--headless", "--frames", "600", "--seed", "2"});
  ASSERT_EQ(other.exitCode, 0) << other.err;
  EXPECT_NE(StateHashLine(other.out), hash);
}

TEST_F(CommandLine, ZeroFramesIsAValidRun) {
  const Outcome run = Start({"--headless", "--frames", "0"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("frames: 0\n"), std::string::npos) << run.out;
}

}  // namespace
