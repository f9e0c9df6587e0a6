/*
 * Saves and loads the game record through real files and checks the text written, the values read
 * back and what stays outside the record. A test changes the assets of a GameRecord, calls Save or
 * Load on its store, then looks at the assets or the raw file. Writes are inline, so the file can
 * be read as soon as Save returns. A second GameRecord on the same folder stands for the next run.
 */
#include <gtest/gtest.h>

#include "Scripts/Hacklands/Persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "tests/Scripts/Hacklands/Persistence/GameRecord.h"
#include "tests/platform/storage/TempFolder.h"

namespace Hacklands {
namespace {

using persistence_testing::GameRecord;
using Quendrix::Persistence::ScrambledFile;
using storage_testing::ReadRaw;
using storage_testing::TempFolder;
using storage_testing::WriteRaw;

// Bytes that cannot be unscrambled give an empty string, so they show up as a failed comparison
// and not as an exception.
std::string Unscrambled(const std::string& file) {
  return ScrambledFile::Unscramble(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size())).value_or("");
}

class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::core::Log::SetSink([](std::string_view) {});
  }
  void TearDown() override { platform::core::Log::SetSink(std::move(previous_)); }

  TempFolder folder_;
  platform::core::Log::Sink previous_;
};

TEST_F(SaveDataTest, FileHoldsTheRecordElementsInOrder) {
  GameRecord game(folder_.Path());
  game.store->Load();
  game.classic->SetValue(120);
  game.clown->SetValue(7);
  game.language->SetVariable(game.russian);
  // Passing false leaves the save counter alone, hence SaveTag 0 below; the round trip test passes
  // true and reads back 1.
  ASSERT_TRUE(game.store->Save(false));
  EXPECT_EQ(Unscrambled(ReadRaw(game.File())),
            "<root><SaveVersion>1</SaveVersion><HeaderVersion>1</HeaderVersion><GoogleID>none</GoogleID>"
            "<SaveTag>0</SaveTag><FirstTime>True</FirstTime>"
            "<Language>5a1e0c3e-0000-4000-8000-00000000000f</Language>"
            "<HiScore>120</HiScore><ClownHiScore>7</ClownHiScore></root>");
}

TEST_F(SaveDataTest, HighScoresRoundTripAndNotifyTheirListeners) {
  {
    GameRecord game(folder_.Path());
    game.store->Load();
    game.classic->SetValue(3400);
    game.clown->SetValue(-2);
    ASSERT_TRUE(game.store->Save(true));
  }
  GameRecord next(folder_.Path());
  int notified = 0;
  // Subscribed before Load, so that the change from the initial score to 3400 is counted.
  next.classic->OnChanged.AddOwned([&] { ++notified; });
  next.store->Load();
  EXPECT_EQ(next.classic->Value(), 3400);
  EXPECT_EQ(next.clown->Value(), -2);
  EXPECT_EQ(next.Data().SaveTag, 1);
  EXPECT_EQ(notified, 1);
}

TEST_F(SaveDataTest, MissingOrNonNumericScoresLoadAsZero) {
  GameRecord game(folder_.Path());
  // Non-zero scores first, so that the zeros below can only come from Load: "lots" is no number,
  // and the clown element is missing.
  game.classic->SetValue(50);
  game.clown->SetValue(60);
  WriteRaw(game.File(), "<root><HiScore>lots</HiScore></root>");
  game.store->Load();
  EXPECT_EQ(game.classic->Value(), 0);
  EXPECT_EQ(game.clown->Value(), 0);
}

TEST_F(SaveDataTest, NewClassicBestLeavesTheClownScore) {
  GameRecord game(folder_.Path());
  WriteRaw(game.File(), "<root><HiScore>10</HiScore><ClownHiScore>20</ClownHiScore></root>");
  game.store->Load();
  game.classic->SetValue(99);
  ASSERT_TRUE(game.store->Save(false));
  const std::string text = Unscrambled(ReadRaw(game.File()));
  EXPECT_NE(text.find("<HiScore>99</HiScore><ClownHiScore>20</ClownHiScore>"), std::string::npos) << text;
}

TEST_F(SaveDataTest, BloodSettingLivesInThePreferencesNotInTheRecord) {
  GameRecord game(folder_.Path());
  // The preference contradicts the value in memory, so a restore on first launch would show as
  // off.
  game.storage.Prefs().SetInt("Blood", 0);
  game.blood->SetOn(true);
  game.store->Load();  // first launch: no record read, the blood setting is left alone
  EXPECT_TRUE(game.blood->On());
  ASSERT_TRUE(game.store->Save(false));
  const std::string before = ReadRaw(game.File());

  game.blood->Toggle();
  // A frame passes so that a save triggered by the toggle would have time to change the file.
  game.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(ReadRaw(game.File()), before);
  EXPECT_EQ(before.find("Blood"), std::string::npos);

  game.storage.Prefs().SetInt("Blood", 1);
  game.store->Load();  // a record was read: the blood setting is restored
  EXPECT_TRUE(game.blood->On());
}

TEST_F(SaveDataTest, BlankFileKeepsTheValuesInMemoryAndStillPublishesTheSettings) {
  GameRecord game(folder_.Path());
  game.classic->SetValue(77);
  game.Data().SaveTag = 5;
  game.storage.Prefs().SetInt("Sound", 0);
  // White space alone counts as damage: the file is moved aside and 77 and 5 stay, yet the sound
  // preference of 0 is still applied.
  WriteRaw(game.File(), " \n\t");
  game.store->Load();
  EXPECT_EQ(game.classic->Value(), 77);
  EXPECT_EQ(game.Data().SaveTag, 5);
  EXPECT_FALSE(game.sound->On());
  EXPECT_EQ(Quendrix::DataAssets::TextList::CurrentLanguage, game.language);
  EXPECT_EQ(folder_.FilesStartingWith("save.bin.damaged-").size(), 1u);
}

}  // namespace
}  // namespace Hacklands
