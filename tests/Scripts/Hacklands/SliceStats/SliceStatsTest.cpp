/*
 * Drives slice counters through games, saves and loads, and compares their three amounts with what
 * the XML file holds. A StatsRun has its own engine and storage, so two of them over one folder
 * share counts through the files alone, as two starts of the game would. Tests fill the file by
 * saving or by writing raw text, load it and read the counters back. The usual order is Load, then
 * ResetCurrent before a new game, then counting, then Save. The fixture also collects the log,
 * since some failures are meant to be reported there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>

#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "tests/platform/storage/TempFolder.h"

namespace Hacklands {
namespace {

using platform::storage::Files;
using storage_testing::ReadRaw;
using storage_testing::TempFolder;
using storage_testing::WriteRaw;

// One run of the game: storage in the folder and the authored counters.
struct StatsRun {
  // Files are written at once, to be read back.
  explicit StatsRun(const std::string& folder)
      : storage(
            engine.AddSystem<platform::storage::Storage>(folder, platform::storage::BackgroundWriter::Mode::Inline)) {
    head = Make("head", "Head");
    arm = Make("arm", "LeftArm");
    stats = &engine.Assets().Create<SliceStats>("stats");
    // The order of this list is the order of the elements in the file, Head before LeftArm.
    stats->Stats = {head, arm};
  }
  SliceStat* Make(const char* name, const char* xmlName) {
    SliceStat* stat = &engine.Assets().Create<SliceStat>(name);
    stat->XmlName = xmlName;
    return stat;
  }
  std::string File() const { return storage.PathOf("slicestats.xml"); }

  platform::scene::Engine engine;
  platform::storage::Storage& storage;
  SliceStat *head, *arm;
  SliceStats* stats;
};

// Current, best and all-time amounts of a counter.
std::array<int, 3> Amounts(const SliceStat& s) { return {s.CurrentAmount(), s.Highest(), s.AllTimeAmount()}; }

// Takes the total first and the recent count last, the reverse of what Amounts returns: 10, 4, 3
// here reads back as {3, 4, 10}. The text has no line breaks or indents, so loading must not
// depend on the layout that Save writes.
std::string StatElement(const char* name, int total, int highest, int recent) {
  return std::string("<") + name + "><AllTimeTotal>" + std::to_string(total) + "</AllTimeTotal><Highest>" +
         std::to_string(highest) + "</Highest><MostRecent>" + std::to_string(recent) + "</MostRecent></" + name + ">";
}

// The folder is declared before the run that works in it, so it is made first and removed last.
class SliceStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink writes into this fixture, so TearDown has to put the previous one back before log_
    // is destroyed.
    previous_ = platform::core::Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override { platform::core::Log::SetSink(std::move(previous_)); }

  TempFolder folder_;
  StatsRun run_{folder_.Path()};
  std::vector<std::string> log_;
  platform::core::Log::Sink previous_;
};

// ResetCurrent sets the loaded 3 back to 0 and leaves the best and the total. Two slices then give
// 2 now, still 4 as the best, and 10 + 2 = 12 in all.
TEST_F(SliceStatsTest, LoadedCountsCarryOnIntoTheNextGame) {
  WriteRaw(run_.File(), "<Stats>" + StatElement("Head", 10, 4, 3) + "</Stats>");
  run_.stats->Load();
  EXPECT_EQ(Amounts(*run_.head), (std::array{3, 4, 10}));
  run_.stats->ResetCurrent();
  run_.head->Increase();
  run_.head->Increase();
  EXPECT_EQ(Amounts(*run_.head), (std::array{2, 4, 12}));
  ASSERT_TRUE(run_.stats->Save());
  EXPECT_NE(ReadRaw(run_.File())
                .find("<AllTimeTotal>12</AllTimeTotal>\n    <Highest>4</Highest>\n"
                      "    <MostRecent>2</MostRecent>"),
            std::string::npos);
}

// Head was not touched and is still written, with zeros, so the file lists the counters whether or
// not they counted anything.
TEST_F(SliceStatsTest, FileIsIndentedXmlOfEveryCounterInListOrder) {
  run_.arm->Increase();
  ASSERT_TRUE(run_.stats->Save());
  EXPECT_EQ(ReadRaw(run_.File()),
            "<Stats>\n"
            "  <Head>\n    <AllTimeTotal>0</AllTimeTotal>\n    <Highest>0</Highest>\n"
            "    <MostRecent>0</MostRecent>\n  </Head>\n"
            "  <LeftArm>\n    <AllTimeTotal>1</AllTimeTotal>\n    <Highest>1</Highest>\n"
            "    <MostRecent>1</MostRecent>\n  </LeftArm>\n"
            "</Stats>\n");
}

// A save adds just the slices since the save before it. Three saves at 3, 4 and 4 leave a total of
// 4; adding the whole game each time would make 11. The next run then goes on to 5.
TEST_F(SliceStatsTest, SavingTwiceInOneGameCountsEachSliceOnce) {
  for (int i = 0; i < 3; ++i) run_.head->Increase();
  ASSERT_TRUE(run_.stats->Save());
  run_.head->Increase();
  ASSERT_TRUE(run_.stats->Save());
  ASSERT_TRUE(run_.stats->Save());
  StatsRun next(folder_.Path());
  next.stats->Load();
  EXPECT_EQ(Amounts(*next.head), (std::array{4, 4, 4}));
  next.stats->ResetCurrent();
  next.head->Increase();
  EXPECT_EQ(Amounts(*next.head), (std::array{1, 4, 5}));
}

// The six slices are not saved before ResetCurrent, so the reset itself has to keep them: the best
// stays 6 and the total becomes 6 + 1 = 7.
TEST_F(SliceStatsTest, GameLeftBeforeGameOverCountsInTheBestAndTheTotalAlike) {
  for (int i = 0; i < 6; ++i) run_.head->Increase();  // a game left before game over
  run_.stats->ResetCurrent();
  run_.head->Increase();
  EXPECT_EQ(Amounts(*run_.head), (std::array{1, 6, 7}));
  ASSERT_TRUE(run_.stats->Save());
  EXPECT_NE(ReadRaw(run_.File())
                .find("<AllTimeTotal>7</AllTimeTotal>\n    <Highest>6</Highest>\n    <MostRecent>1</MostRecent>"),
            std::string::npos);
}

// At the largest int, Increase leaves an amount where it is instead of overflowing. In the second
// case the current count still goes from 0 to 1 while the total stays at the limit.
TEST_F(SliceStatsTest, CountsStopAtTheLargestInt) {
  const int max = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    int total, highest, recent;
    bool newGame;  // ResetCurrent before counting on
    std::array<int, 3> afterIncrease;
  };
  const Case cases[] = {
      {"current game at the limit", max, max, max, false, {max, max, max}},
      {"all-time total at the limit", max, 3, 3, true, {1, 3, max}},
  };
  for (const Case& c : cases) {
    WriteRaw(run_.File(), "<Stats>" + StatElement("Head", c.total, c.highest, c.recent) + "</Stats>");
    run_.stats->Load();
    if (c.newGame) run_.stats->ResetCurrent();
    run_.head->Increase();
    EXPECT_EQ(Amounts(*run_.head), c.afterIncrease) << c.name;
    ASSERT_TRUE(run_.stats->Save());
    // The saved text is checked as well, because a total that overflowed while it was being saved
    // would show in the file.
    EXPECT_NE(ReadRaw(run_.File()).find("<AllTimeTotal>2147483647</AllTimeTotal>"), std::string::npos) << c.name;
  }
}

// Clear drops the best and the total saved so far, but not the current game. The count stays 2 and
// the one slice since the last save remains as a total of 1. The next slice makes the current
// count 3, which is also the new best, and the total 2.
TEST_F(SliceStatsTest, ClearForgetsTheSavedTotalAndTheBest) {
  run_.head->Increase();
  ASSERT_TRUE(run_.stats->Save());
  run_.head->Increase();
  run_.head->Clear();
  ASSERT_TRUE(run_.stats->Save());
  EXPECT_NE(ReadRaw(run_.File())
                .find("<AllTimeTotal>1</AllTimeTotal>\n    <Highest>0</Highest>\n    <MostRecent>2</MostRecent>"),
            std::string::npos);
  run_.head->Increase();
  EXPECT_EQ(Amounts(*run_.head), (std::array{3, 3, 2}));
}

// An amount that is missing or not a number reads as 0 without the file being taken for damaged.
// Spaces around a number are allowed, and a best of 0 beside a recent count of 2 is kept as read.
TEST_F(SliceStatsTest, MissingPiecesReadAsZero) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    std::array<int, 3> head;
  };
  const Case cases[] = {
      {"no file", nullptr, {0, 0, 0}},
      {"counter not in the file", "<Stats><Arm/></Stats>", {0, 0, 0}},
      {"amounts missing or not numbers",
       "<Stats><Head><AllTimeTotal>x</AllTimeTotal><MostRecent> 2 </MostRecent></Head></Stats>",
       {2, 0, 0}},
  };
  for (const Case& c : cases) {
    StatsRun run(folder_.Path());
    std::filesystem::remove(run.File());
    if (c.file) WriteRaw(run.File(), c.file);
    // The counter is set to 1 first, so a Load that merely skipped missing values would leave 1
    // instead of 0.
    run.head->Increase();
    run.stats->Load();
    EXPECT_EQ(Amounts(*run.head), c.head) << c.name;
    EXPECT_TRUE(folder_.FilesStartingWith("slicestats.xml.damaged").empty()) << c.name;
  }
  ASSERT_TRUE(run_.stats->Save());  // the missing counter joins the file
  EXPECT_NE(ReadRaw(run_.File()).find("<LeftArm>"), std::string::npos);
}

TEST_F(SliceStatsTest, DamagedFileIsKeptAsideAndTheBackupRead) {
  for (int i = 0; i < 2; ++i) run_.head->Increase();
  ASSERT_TRUE(run_.stats->Save());
  // The second save turns the file with 2 into the backup and writes 3. With the file then cut
  // short, Load falls back to 2 and the third slice is lost.
  run_.head->Increase();
  ASSERT_TRUE(run_.stats->Save());  // the file holds 3, its backup 2
  WriteRaw(run_.File(), "<Stats><Head><AllTimeTo");
  run_.stats->Load();
  EXPECT_EQ(Amounts(*run_.head), (std::array{2, 2, 2}));
  EXPECT_EQ(folder_.FilesStartingWith("slicestats.xml.damaged-").size(), 1u);

  WriteRaw(Files::BackupPath(run_.File()), "\xFF\xFE garbage");
  run_.stats->Load();  // nothing readable left: every counter starts from zero
  EXPECT_EQ(Amounts(*run_.head), (std::array{0, 0, 0}));
  // The backup is set aside under its own name, so this prefix does not match the damaged main
  // file from the first Load.
  EXPECT_EQ(folder_.FilesStartingWith("slicestats.xml.bak.damaged-").size(), 1u);
}

// Files that are not statistics files, though nothing in them is broken XML,
// or that are no files at all: each is kept aside, the backup is read, and
// the backup survives the next save.
TEST_F(SliceStatsTest, ForeignFileIsKeptAsideAndTheBackupRead) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: a FIFO, which must not be waited on
  };
  const Case cases[] = {
      {"another root", "<Other><Head><AllTimeTotal>5</AllTimeTotal></Head></Other>"},
      {"root in another letter case", "<stats/>"},
      {"a second root after the first", "<Stats/><Stats><Head><AllTimeTotal>9</AllTimeTotal></Head></Stats>"},
      {"a FIFO", nullptr},
  };
  for (const Case& c : cases) {
    // A folder per case keeps the files set aside by earlier cases out of the count below.
    TempFolder folder;
    StatsRun run(folder.Path());
    for (int i = 0; i < 2; ++i) run.head->Increase();
    ASSERT_TRUE(run.stats->Save());
    // The first save has no older file to keep. The second one makes the backup, with the same
    // amounts as the file.
    ASSERT_TRUE(run.stats->Save());  // the file and its backup hold 2
    // mkfifo fails when the path already exists, so the good file has to go first.
    std::filesystem::remove(run.File());
    if (c.text) {
      WriteRaw(run.File(), c.text);
    } else {
      // Opening a FIFO to read normally blocks until something opens it to write. Load must notice
      // that it is no regular file, or the test would hang here.
      ASSERT_EQ(::mkfifo(run.File().c_str(), 0600), 0);
    }
    // Cleared after the setup, so the line about damage can only come from the load that follows.
    log_.clear();
    StatsRun next(folder.Path());
    next.stats->Load();
    EXPECT_EQ(Amounts(*next.head), (std::array{2, 2, 2})) << c.name;
    EXPECT_EQ(folder.FilesStartingWith("slicestats.xml.damaged-").size(), 1u) << c.name;
    EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [](const std::string& l) {
      return l.find("damaged") != std::string::npos;
    })) << c.name;
    next.head->Increase();
    ASSERT_TRUE(next.stats->Save());
    // Had Save turned the foreign file into the backup, the last good copy would be lost. The
    // backup still has to hold 2 while the new file holds 3.
    EXPECT_NE(ReadRaw(Files::BackupPath(next.File())).find("<AllTimeTotal>2<"), std::string::npos) << c.name;
  }
}

// An XML element name cannot contain a space. The save still succeeds for the other counter, and
// the bad one is reported in the log.
TEST_F(SliceStatsTest, CounterWithAnInvalidNameIsLeftOutOfTheFile) {
  run_.head->XmlName = "Left Arm";
  run_.arm->Increase();
  ASSERT_TRUE(run_.stats->Save());
  StatsRun next(folder_.Path());
  next.stats->Load();
  EXPECT_EQ(next.arm->AllTimeAmount(), 1);
  EXPECT_EQ(ReadRaw(run_.File()).find("Left Arm"), std::string::npos);
  ASSERT_FALSE(log_.empty());
  // The message has to be the last line, so loading the file in the next run must log nothing
  // after it.
  EXPECT_NE(log_.back().find("\"Left Arm\" is not a valid element name"), std::string::npos);
}

// This list was not created through an engine, so it has no storage to reach. Save returns false
// and Load returns without one.
TEST_F(SliceStatsTest, SaveWithoutADataFolderFailsWithAMessage) {
  SliceStats detached;
  EXPECT_FALSE(detached.Save());
  detached.Load();
  EXPECT_FALSE(log_.empty());
}

}  // namespace
}  // namespace Hacklands
