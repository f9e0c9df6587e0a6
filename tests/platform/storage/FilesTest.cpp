/*
 * Exercises reading, writing, setting aside and loading of files against real temporary folders.
 * The fixture collects log lines in log_, so a test can check both what a call returns and what it
 * reports. Tests prepare the disk with WriteRaw or plain filesystem calls, run the Files
 * operation, and look at the result with ReadRaw, which does not go through the code under test.
 * Where cases must not see each other's leftovers, the loop makes a TempFolder of its own for each
 * round.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "tests/platform/storage/TempFolder.h"

namespace platform::storage {
namespace {

using storage_testing::ReadRaw;
using storage_testing::TempFolder;
using storage_testing::WriteRaw;

// The span only views the characters, so the text must outlive the call; the literals passed here
// do.
std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this and appends to log_, so TearDown has to put the previous sink back
    // before the fixture's members are destroyed.
    previous_ = core::Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override { core::Log::SetSink(std::move(previous_)); }

  TempFolder folder_;
  std::vector<std::string> log_;
  core::Log::Sink previous_;
};

TEST_F(FilesTest, WriteReplacesTheFileAndKeepsThePreviousAsBackup) {
  const std::string path = folder_.File("save.bin");
  ASSERT_TRUE(Files::WriteBytes(path, Bytes("first")));
  // The first write has no earlier file to keep, so no backup appears yet.
  EXPECT_FALSE(Files::Exists(Files::BackupPath(path)));
  ASSERT_TRUE(Files::WriteBytes(path, Bytes("second")));
  // One earlier version is kept: this write turns "second" into the backup, and "first", the
  // backup until now, is gone.
  ASSERT_TRUE(Files::WriteBytes(path, Bytes("third")));
  EXPECT_EQ(ReadRaw(path), "third");
  EXPECT_EQ(ReadRaw(Files::BackupPath(path)), "second");
  // Only the file and its backup remain: no temporary files left behind.
  EXPECT_EQ(folder_.FilesStartingWith("save.bin").size(), 2u);
  ASSERT_TRUE(Files::ReadBytes(path).Ok());
  EXPECT_EQ(Files::ReadBytes(path).bytes, std::vector<uint8_t>({'t', 'h', 'i', 'r', 'd'}));
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsWithAMessage) {
  // WriteText does not create missing parent folders; it returns false and logs the failure.
  EXPECT_FALSE(Files::WriteText(folder_.File("no/such/folder/save.bin"), "x"));
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("cannot write"), std::string::npos);
}

TEST_F(FilesTest, ReadsAreCappedWithoutAllocatingTheFile) {
  const std::string path = folder_.File("huge.bin");
  WriteRaw(path, "");
  ASSERT_EQ(::truncate(path.c_str(), 100 << 20), 0);  // sparse: costs no disk
  const ReadResult read = Files::ReadBytes(path);
  EXPECT_EQ(read.status, ReadStatus::TooLarge);
  EXPECT_TRUE(read.bytes.empty());
  // The same cap holds for text, where the refusal shows as a result that tests false.
  EXPECT_FALSE(Files::ReadText(path));
  // The second argument replaces the default cap: with 200 MiB allowed, the 100 MiB file
  // (104857600 bytes) is read whole.
  EXPECT_EQ(Files::ReadBytes(path, 200 << 20).bytes.size(), size_t(100 << 20));

  EXPECT_EQ(Files::ReadBytes(folder_.File("missing")).status, ReadStatus::Missing);
  EXPECT_EQ(Files::ReadBytes(folder_.Path()).status, ReadStatus::Failed);  // a folder is no file
}

TEST_F(FilesTest, ReadTextDropsTheByteOrderMarkAndReplacesInvalidBytes) {
  const std::string path = folder_.File("text.xml");
  // EF BB BF is the UTF-8 byte order mark. FF can never occur in UTF-8, so it becomes EF BF BD,
  // the encoding of U+FFFD.
  WriteRaw(path, "\xEF\xBB\xBF<a>\xFF</a>");
  EXPECT_EQ(Files::ReadText(path), "<a>\xEF\xBF\xBD</a>");
}

TEST_F(FilesTest, MoveAsideKeepsEveryDamagedFileUnderItsOwnName) {
  const std::string path = folder_.File("save.bin");
  WriteRaw(path, "one");
  const auto first = Files::MoveAside(path);
  // The first move has freed the path, so this creates a new file. The second move follows at once
  // and must still find another name, or "one" would be overwritten.
  WriteRaw(path, "two");
  const auto second = Files::MoveAside(path);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(ReadRaw(*first), "one");
  EXPECT_EQ(ReadRaw(*second), "two");
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_NE(first->find("save.bin.damaged-"), std::string::npos);
  EXPECT_NE(log_.back().find("damaged"), std::string::npos);
}

TEST_F(FilesTest, LoadWithBackupFallsBackAndKeepsWhatItRefuses) {
  struct Case {
    const char* name;
    const char* main;  // nullptr: no file
    const char* backup;
    LoadSource expected;
    const char* loaded;
    size_t movedAside;
  };
  // A refused file is moved aside and counted; a missing one counts nothing. So "both damaged"
  // gives 2 and "neither exists" gives 0, though both end in LoadSource::None.
  const Case cases[] = {
      {"good file", "good:1", "good:0", LoadSource::Main, "good:1", 0},
      {"damaged file, good backup", "junk", "good:0", LoadSource::Backup, "good:0", 1},
      {"missing file, good backup", nullptr, "good:0", LoadSource::Backup, "good:0", 0},
      {"both damaged", "junk", "junk", LoadSource::None, "", 2},
      {"neither exists", nullptr, nullptr, LoadSource::None, "", 0},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder.File("record");
    if (c.main) WriteRaw(path, c.main);
    if (c.backup) WriteRaw(Files::BackupPath(path), c.backup);
    std::string loaded;
    // The callback judges the content: false rejects the file and sends the loader on to the
    // backup. It sets loaded only on acceptance, so refused text never shows up in the result.
    const LoadSource source = Files::LoadWithBackup(path, [&](std::span<const uint8_t> bytes) {
      const std::string text(bytes.begin(), bytes.end());
      if (!text.starts_with("good")) return false;
      loaded = text;
      return true;
    });
    EXPECT_EQ(source, c.expected) << c.name;
    EXPECT_EQ(loaded, c.loaded) << c.name;
    // Neither prefix matches the other's names, so the sum counts each file set aside once.
    EXPECT_EQ(folder.FilesStartingWith("record.damaged").size() + folder.FilesStartingWith("record.bak.damaged").size(),
              c.movedAside)
        << c.name;
  }
}

// Links planted in the data folder where the writer once put its temporary
// files, or at the backup: the write must neither follow them (overwriting
// their target) nor leave the file as a link.
TEST_F(FilesTest, WritesNeverFollowPlantedLinks) {
  for (const char* planted : {"save.bin.tmp", "save.bin.bak.tmp", "save.bin.bak"}) {
    TempFolder folder, elsewhere;
    const std::string path = folder.File("save.bin");
    const std::string target = elsewhere.File("victim");
    WriteRaw(target, "victim");
    ASSERT_TRUE(Files::WriteBytes(path, Bytes("first")));
    // create_symlink fails when the name is taken, so anything the first write left there is
    // cleared; removing a missing name does nothing.
    std::filesystem::remove(folder.File(planted));
    std::filesystem::create_symlink(target, folder.File(planted));
    ASSERT_TRUE(Files::WriteBytes(path, Bytes("second"))) << planted;
    EXPECT_EQ(ReadRaw(target), "victim") << planted;
    // ReadRaw follows links, so matching content alone would not show that the path is still a
    // link.
    EXPECT_FALSE(std::filesystem::is_symlink(path)) << planted;
    EXPECT_EQ(ReadRaw(path), "second") << planted;
    EXPECT_FALSE(std::filesystem::is_symlink(Files::BackupPath(path))) << planted;
    EXPECT_EQ(ReadRaw(Files::BackupPath(path)), "first") << planted;
  }
}

TEST_F(FilesTest, FailedWriteLeavesNoTemporaryFile) {
  const std::string path = folder_.File("save.bin");
  // This makes save.bin itself a folder with something in it, so the write gets as far as the
  // final replacement and fails there.
  std::filesystem::create_directories(path + "/inside");  // a folder cannot be replaced by a file
  EXPECT_FALSE(Files::WriteBytes(path, Bytes("x")));
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("cannot replace " + path), std::string::npos) << log_.back();
  // The one entry is the folder itself; a leftover whose name starts with save.bin would make it
  // 2.
  EXPECT_EQ(folder_.FilesStartingWith("save.bin").size(), 1u);
}

// Anything but a regular file where a record should be (a FIFO would block
// an ordinary open for ever) is refused at once and kept aside.
TEST_F(FilesTest, ReadsRefuseWhatIsNotARegularFileWithoutWaiting) {
  for (const bool throughLink : {false, true}) {
    TempFolder folder;
    const std::string path = folder.File("record");
    // In the second round the FIFO has its own name and "record" is a relative link to it, so the
    // check must look at what the link leads to.
    ASSERT_EQ(::mkfifo(folder.File(throughLink ? "fifo" : "record").c_str(), 0600), 0);
    if (throughLink) std::filesystem::create_symlink("fifo", path);
    // log_ outlives the rounds, and the exact count below needs it empty.
    log_.clear();
    EXPECT_EQ(Files::ReadBytes(path).status, ReadStatus::Failed);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(path + " is not a regular file"), std::string::npos) << log_[0];

    WriteRaw(Files::BackupPath(path), "good");
    std::string loaded;
    EXPECT_EQ(Files::LoadWithBackup(path,
                                    [&](std::span<const uint8_t> bytes) {
                                      loaded.assign(bytes.begin(), bytes.end());
                                      return true;
                                    }),
              LoadSource::Backup);
    EXPECT_EQ(loaded, "good");
    EXPECT_EQ(folder.FilesStartingWith("record.damaged-").size(), 1u);
  }
}

}  // namespace
}  // namespace platform::storage
