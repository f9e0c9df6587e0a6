// The program as installed: `cmake --install` into a scratch prefix, where the
// installed copy must find its data files beside itself and the desktop gets
// its icons; a program that finds no data files says where it looked and exits
// with code 6; and the man page keeps up with --help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Png.h"
#include "tests/platform/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_testing::Outcome;
using program_testing::ProgramRunner;

// The source tree (the test runner sets HACKLANDS_SOURCE_DIR), or "" when unknown.
fs::path SourceDir() {
  const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
  return source ? source : "";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A run that found no data files: exit code 6 and one line, naming the place it looked in.
void ExpectOneLineNaming(const Outcome& run, const std::string& place, const std::string& name) {
  EXPECT_EQ(run.exitCode, 6) << name << ": " << run.err;
  EXPECT_EQ(run.out, "") << name;
  ASSERT_FALSE(run.err.empty()) << name;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << name << ": " << run.err;
  EXPECT_EQ(run.err.rfind("hacklands: no game assets found", 0), 0u) << name << ": " << run.err;
  EXPECT_NE(run.err.find(place), std::string::npos) << name << ": " << run.err;
}

TEST(NoAssets, AChosenFolderWithoutTheDataFilesExitsSixWithOneLineNamingIt) {
  ProgramRunner runner;
  if (!runner.Ready()) GTEST_SKIP() << "the program is not built: " << runner.Program();
  const fs::path empty = runner.Folder() / "empty";
  const fs::path missing = runner.Folder() / "no-such-folder";
  fs::create_directories(empty);
  if (SourceDir().empty()) GTEST_SKIP() << "HACKLANDS_SOURCE_DIR is not set";
  const fs::path good = SourceDir() / "assets";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string environment;  // HACKLANDS_ASSETS, or "" for none
    fs::path place;           // the folder the line must name
  } cases[] = {
      {"headless game, empty HACKLANDS_ASSETS", {"--headless", "--frames", "1"}, empty, empty},
      {"windowed game, missing HACKLANDS_ASSETS", {"--frames", "1"}, missing, missing},
      {"content check, empty --assets", {"--check-content", "--assets", empty}, "", empty},
      {"--assets wins over a good HACKLANDS_ASSETS", {"--check-content", "--assets", missing}, good, missing},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> env;
    if (!c.environment.empty()) env.emplace_back("HACKLANDS_ASSETS", c.environment);
    ExpectOneLineNaming(runner.Start(c.args, env), c.place.string(), c.name);
  }
}

// Installs the build into a scratch prefix once for the test.
class Installed : public testing::Test {
 protected:
  void SetUp() override {
    if (!builder_.Ready()) GTEST_SKIP() << "the program is not built: " << builder_.Program();
    prefix_ = builder_.Folder() / "prefix";
    const fs::path build = builder_.Program().parent_path().parent_path();
    const std::string command =
        "cmake --install '" + build.string() + "' --prefix '" + prefix_.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  ProgramRunner builder_;
  fs::path prefix_;
};

TEST_F(Installed, TheInstalledProgramReadsTheDataFilesBesideItUnlessToldOtherwise) {
  ProgramRunner installed(prefix_ / "bin" / "hacklands");
  ASSERT_TRUE(installed.Ready());
  const fs::path data = prefix_ / "share" / "hacklands";
  ASSERT_TRUE(fs::exists(data / "texts.json"));

  const Outcome check = installed.Start({"--check-content"});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("content check: 0 faults in " + data.string() + "\n"), std::string::npos) << check.out;

  // A short headless game plays from the installed data.
  const Outcome game = installed.Start({"--headless", "--frames", "30"});
  EXPECT_EQ(game.exitCode, 0) << game.err;

  // HACKLANDS_ASSETS is the only place looked in when set, even with good data beside the program.
  const fs::path empty = installed.Folder() / "empty";
  fs::create_directories(empty);
  ExpectOneLineNaming(installed.Start({"--check-content"}, {{"HACKLANDS_ASSETS", empty.string()}}), empty.string(),
                      "installed, empty HACKLANDS_ASSETS");
}

TEST_F(Installed, TheDesktopGetsAnEntryMetainfoAManPageAndAnIconAtEverySize) {
  for (const char* file : {"share/applications/org.hacklands.Hacklands.desktop",
                           "share/metainfo/org.hacklands.Hacklands.metainfo.xml", "share/man/man6/hacklands.6"})
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
  EXPECT_NE(ReadFile(prefix_ / "share/applications/org.hacklands.Hacklands.desktop").find("\nIcon=hacklands\n"),
            std::string::npos);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = prefix_ / "share/icons/hicolor" / dimensions / "apps/hacklands.png";
    platform::render::PngImage image;
    std::string error;
    ASSERT_TRUE(platform::render::ReadPng(icon.string(), image, error)) << icon << ": " << error;
    EXPECT_EQ(image.width, size) << icon;
    EXPECT_EQ(image.height, size) << icon;
  }
}

// The text of a man page section (from its .SH line to the next), with roff's "\-" as "-".
std::string ManSection(const std::string& page, const std::string& title) {
  const size_t start = page.find(".SH " + title + "\n");
  if (start == std::string::npos) return "";
  const size_t end = page.find("\n.SH ", start + 1);
  return std::regex_replace(page.substr(start, end - start), std::regex(R"(\\-)"), "-");
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

TEST(ManPage, ListsEveryFlagEnvironmentVariableAndExitCodeOfTheHelp) {
  ProgramRunner runner;
  if (!runner.Ready()) GTEST_SKIP() << "the program is not built: " << runner.Program();
  if (SourceDir().empty()) GTEST_SKIP() << "HACKLANDS_SOURCE_DIR is not set";
  const std::string page = ReadFile(SourceDir() / "dist" / "hacklands.6");
  const Outcome help = runner.Start({"--help"});
  ASSERT_EQ(help.exitCode, 0);

  const std::string options = ManSection(page, "OPTIONS");
  const std::set<std::string> flags =
      Matches(help.out, std::regex(R"(^\s+(?:-h,)?(--[a-z-]+))", std::regex::multiline));
  EXPECT_GE(flags.size(), 10u) << help.out;
  for (const std::string& flag : flags)
    EXPECT_TRUE(std::regex_search(options, std::regex("\n\\.B[IR]? (-h \", \" )?" + flag + "[ \n]"))) << flag;

  const std::string environment = ManSection(page, "ENVIRONMENT");
  const std::set<std::string> variables = Matches(help.out, std::regex(R"((HACKLANDS_[A-Z_]+))"));
  EXPECT_EQ(variables, (std::set<std::string>{"HACKLANDS_ASSETS", "HACKLANDS_DATA_DIR"}));
  for (const std::string& variable : variables)
    EXPECT_NE(environment.find("\n.B " + variable + "\n"), std::string::npos) << variable;

  const std::string exitStatus = ManSection(page, "EXIT STATUS");
  const std::string footer = help.out.substr(help.out.find("Exit codes:"));
  const std::set<std::string> codes = Matches(footer, std::regex(R"(^  ([0-9]+) )", std::regex::multiline));
  EXPECT_EQ(codes.size(), 7u) << footer;
  for (const std::string& code : codes)
    EXPECT_NE(exitStatus.find(".TP\n.B " + code + "\n"), std::string::npos) << "exit code " << code;
}

}  // namespace
