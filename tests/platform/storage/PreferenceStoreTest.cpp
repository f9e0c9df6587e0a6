/*
 * Checks the integer preferences kept in an XML file: in memory, across a save and a fresh load,
 * and when the file is damaged, foreign or cannot be written. The simpler tests use a
 * PreferenceStore directly on a path; the others go through Storage in an Engine, where a changed
 * value is written at the end of a frame. Values and defaults are chosen to differ, so the number
 * read back tells whether it came from the file, the backup or the default.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/scene/DataAsset.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Storage.h"
#include "tests/platform/storage/TempFolder.h"

namespace platform::storage {
namespace {

using storage_testing::ReadRaw;
using storage_testing::TempFolder;
using storage_testing::WriteRaw;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Discards log lines by default; a test that wants them installs its own sink, and TearDown
    // restores the one saved here.
    previous_ = core::Log::SetSink([](std::string_view) {});
  }
  void TearDown() override { core::Log::SetSink(std::move(previous_)); }

  TempFolder folder_;
  // Initialised from folder_, so it must stay declared after it.
  std::string path_ = folder_.File("prefs.xml");
  core::Log::Sink previous_;
};

TEST_F(PreferenceStoreTest, KeepsIntegersUnderKeys) {
  PreferenceStore prefs(path_);
  EXPECT_FALSE(prefs.HasKey("Sound"));
  EXPECT_EQ(prefs.GetInt("Sound", 7), 7);
  prefs.SetInt("Sound", 0);
  prefs.SetInt("Sound", 1);
  EXPECT_TRUE(prefs.HasKey("Sound"));
  EXPECT_EQ(prefs.GetInt("Sound", 7), 1);
  prefs.DeleteKey("Sound");
  EXPECT_EQ(prefs.GetInt("Sound", 7), 7);
  // The key is already gone; deleting it again must do no harm.
  prefs.DeleteKey("Sound");
}

TEST_F(PreferenceStoreTest, SavedValuesReachAFreshStore) {
  {
    PreferenceStore prefs(path_);
    EXPECT_FALSE(prefs.Changed());
    prefs.SetInt("Music", -12);
    // The key holds characters that XML has to escape, and the value is the largest 32-bit signed
    // integer, so both limits must survive the round trip.
    prefs.SetInt("odd \"key\" <&>", 2147483647);
    EXPECT_TRUE(prefs.Changed());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.Changed());
  }
  PreferenceStore fresh(path_);
  EXPECT_EQ(fresh.GetInt("Music"), -12);
  EXPECT_EQ(fresh.GetInt("odd \"key\" <&>"), 2147483647);
}

TEST_F(PreferenceStoreTest, DamagedFileGivesTheBackupOrDefaultsAndIsKept) {
  {
    PreferenceStore prefs(path_);
    prefs.SetInt("Blood", 0);
    ASSERT_TRUE(prefs.Save());
    // The second save leaves 1 in the file and pushes 0 to the backup, so 0 read later can only
    // come from the backup.
    prefs.SetInt("Blood", 1);
    ASSERT_TRUE(prefs.Save());
  }
  // Cut off inside the closing tag. The value 1 is still readable in it, so getting 0 shows that
  // no part of a broken file is used.
  WriteRaw(path_, "<Preferences><Int key=\"Blood\">1</In");
  EXPECT_EQ(PreferenceStore(path_).GetInt("Blood", 5), 0);  // the backup's value
  EXPECT_EQ(folder_.FilesStartingWith("prefs.xml.damaged-").size(), 1u);

  // Loading has moved the first damaged file away, so both names are filled again: the backup is
  // no XML at all, the file is XML with the wrong root. With neither usable, the caller's default
  // 5 remains.
  WriteRaw(Files::BackupPath(path_), "garbage");
  WriteRaw(path_, "<Other/>");
  EXPECT_EQ(PreferenceStore(path_).GetInt("Blood", 5), 5);
  EXPECT_EQ(folder_.FilesStartingWith("prefs.xml.damaged-").size(), 2u);
  EXPECT_EQ(folder_.FilesStartingWith("prefs.xml.bak.damaged-").size(), 1u);
}

// Well-formed XML that the store did not write is as damaged as broken XML.
TEST_F(PreferenceStoreTest, ForeignFileIsKeptAsideAndTheBackupRead) {
  const char* foreign[] = {
      "<Preferences><Setting key=\"Blood\">1</Setting></Preferences>",
      "<Preferences><Int name=\"Blood\">1</Int></Preferences>",
      "<Preferences>Blood=1</Preferences>",
      "<Preferences/><Preferences><Int key=\"Blood\">1</Int></Preferences>",
  };
  for (const char* text : foreign) {
    TempFolder folder;
    const std::string path = folder.File("prefs.xml");
    {
      PreferenceStore prefs(path);
      prefs.SetInt("Blood", 0);
      ASSERT_TRUE(prefs.Save());
      // Saves although nothing has changed since the last call: only this second write creates the
      // backup.
      ASSERT_TRUE(prefs.Save());  // the file and its backup hold 0
    }
    WriteRaw(path, text);
    std::vector<std::string> log;
    // The sink refers to a log local to this round, so it is replaced again before the round ends.
    core::Log::SetSink([&log](std::string_view line) { log.emplace_back(line); });
    EXPECT_EQ(PreferenceStore(path).GetInt("Blood", 5), 0) << text;
    core::Log::SetSink([](std::string_view) {});
    EXPECT_EQ(folder.FilesStartingWith("prefs.xml.damaged-").size(), 1u) << text;
    ASSERT_EQ(log.size(), 1u) << text;
    EXPECT_NE(log[0].find("damaged"), std::string::npos) << log[0];
  }
}

// The data folder is taken away under a running game: the settings cannot be
// written until it is back. The failures reach the store whether the writer
// has a thread (the outcome is waited for after each frame here) or not.
TEST_F(PreferenceStoreTest, UnwritableFileIsLoggedOnceAndRetriedOnANewValueOrAfterAWhile) {
  for (const auto mode : {BackgroundWriter::Mode::Background, BackgroundWriter::Mode::Inline}) {
    SCOPED_TRACE(mode == BackgroundWriter::Mode::Inline ? "inline" : "background");
    scene::Engine engine;
    std::vector<std::string> log;
    core::Log::SetSink([&log](std::string_view line) { log.emplace_back(line); });
    const std::string data = folder_.File(mode == BackgroundWriter::Mode::Inline ? "inline" : "background");
    Storage& storage = engine.AddSystem<Storage>(data, mode);
    const std::string file = storage.PathOf(Storage::kPreferenceFile);
    const auto frame = [&engine, &storage] {
      engine.RunFrame(1.0 / 60);
      storage.Flush();
    };
    // Runs simulated time at 60 frames a second, so 2 seconds are 120 frames; no real waiting is
    // involved.
    const auto framesFor = [&frame](double seconds) {
      for (int i = 0; i < int(seconds * 60); ++i) frame();
    };
    std::filesystem::remove_all(data);
    storage.Prefs().SetInt("Sound", 0);
    // Three retry periods cover repeated failed attempts, yet the single line below must stay the
    // only one.
    framesFor(3 * PreferenceStore::kRetrySeconds);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot write " + file), std::string::npos) << log[0];

    std::filesystem::create_directories(data);
    // One second more than the retry period, so an attempt falls due however much of the current
    // period has already passed.
    framesFor(PreferenceStore::kRetrySeconds + 1);
    EXPECT_NE(ReadRaw(file).find("key=\"Sound\">0<"), std::string::npos);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("saved again"), std::string::npos) << log[1];

    std::filesystem::remove_all(data);
    storage.Prefs().SetInt("Sound", 1);
    // The write of 1 fails in this frame and gives the third log line.
    frame();
    std::filesystem::create_directories(data);
    // Zero was the last value written successfully, but that file went with the folder. It must be
    // written again, not taken as already saved.
    storage.Prefs().SetInt("Sound", 0);  // a new value is tried at the end of its frame
    frame();
    EXPECT_NE(ReadRaw(file).find("key=\"Sound\">0<"), std::string::npos);
    EXPECT_EQ(log.size(), 4u);  // the new failure and its end
  }
}

TEST_F(PreferenceStoreTest, EntriesThatAreNotIntegersAreIgnored) {
  // Each entry is judged alone: " 4 " is read with its spaces ignored, while "x", a number beyond
  // 32 bits and an empty entry are dropped without the whole file being refused.
  WriteRaw(path_,
           "<Preferences><Int key=\"a\"> 4 </Int><Int key=\"b\">x</Int><Int key=\"c\">99999999999</Int>"
           "<Int key=\"d\"></Int></Preferences>");
  PreferenceStore prefs(path_);
  EXPECT_EQ(prefs.GetInt("a"), 4);
  for (const char* key : {"b", "c", "d"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
}

struct Setting : scene::DataAsset {};

TEST_F(PreferenceStoreTest, StorageSystemServesAssetsAndWritesChangesAtFrameEnd) {
  scene::Engine engine;
  // The folder does not exist yet and is created with its parent; the trailing slash is dropped
  // from the reported path.
  Storage& storage = engine.AddSystem<Storage>(folder_.Path() + "/nested/data/");
  EXPECT_TRUE(storage.Folder().Usable());
  EXPECT_EQ(storage.Folder().Path(), folder_.Path() + "/nested/data");
  EXPECT_EQ(storage.PathOf("save.bin"), folder_.Path() + "/nested/data/save.bin");

  Setting& asset = engine.Assets().Create<Setting>("sound");
  EXPECT_EQ(Storage::Of(asset), &storage);
  // An asset that was not created through an engine has no storage to find.
  EXPECT_EQ(Storage::Of(Setting()), nullptr);

  const std::string prefsFile = storage.PathOf(Storage::kPreferenceFile);
  storage.Prefs().SetInt("Sound", 0);
  // SetInt changes only memory; the file appears once the frame has ended.
  EXPECT_FALSE(Files::Exists(prefsFile));
  engine.RunFrame(1.0 / 60);
  // Waits for the write to finish, as it may still be with the writer when RunFrame returns.
  storage.Flush();
  EXPECT_NE(ReadRaw(prefsFile).find("key=\"Sound\">0<"), std::string::npos);
}

}  // namespace
}  // namespace platform::storage
