#include <gtest/gtest.h>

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
    previous_ = core::Log::SetSink([](std::string_view) {});
  }
  void TearDown() override { core::Log::SetSink(std::move(previous_)); }

  TempFolder folder_;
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
  prefs.DeleteKey("Sound");
}

TEST_F(PreferenceStoreTest, SavedValuesReachAFreshStore) {
  {
    PreferenceStore prefs(path_);
    EXPECT_FALSE(prefs.Changed());
    prefs.SetInt("Music", -12);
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
    prefs.SetInt("Blood", 1);
    ASSERT_TRUE(prefs.Save());
  }
  WriteRaw(path_, "<Preferences><Int key=\"Blood\">1</In");
  EXPECT_EQ(PreferenceStore(path_).GetInt("Blood", 5), 0);  // the backup's value
  EXPECT_EQ(folder_.FilesStartingWith("prefs.xml.damaged-").size(), 1u);

  WriteRaw(Files::BackupPath(path_), "garbage");
  WriteRaw(path_, "<Other/>");
  EXPECT_EQ(PreferenceStore(path_).GetInt("Blood", 5), 5);
  EXPECT_EQ(folder_.FilesStartingWith("prefs.xml.damaged-").size(), 2u);
  EXPECT_EQ(folder_.FilesStartingWith("prefs.xml.bak.damaged-").size(), 1u);
}

TEST_F(PreferenceStoreTest, EntriesThatAreNotIntegersAreIgnored) {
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
  Storage& storage = engine.AddSystem<Storage>(folder_.Path() + "/nested/data/");
  EXPECT_TRUE(storage.Folder().Usable());
  EXPECT_EQ(storage.Folder().Path(), folder_.Path() + "/nested/data");
  EXPECT_EQ(storage.PathOf("save.bin"), folder_.Path() + "/nested/data/save.bin");

  Setting& asset = engine.Assets().Create<Setting>("sound");
  EXPECT_EQ(Storage::Of(asset), &storage);
  EXPECT_EQ(Storage::Of(Setting()), nullptr);

  const std::string prefsFile = storage.PathOf(Storage::kPreferenceFile);
  storage.Prefs().SetInt("Sound", 0);
  EXPECT_FALSE(Files::Exists(prefsFile));
  engine.RunFrame(1.0 / 60);
  EXPECT_NE(ReadRaw(prefsFile).find("key=\"Sound\">0<"), std::string::npos);
}

}  // namespace
}  // namespace platform::storage
