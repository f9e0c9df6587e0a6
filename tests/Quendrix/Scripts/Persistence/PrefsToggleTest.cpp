/*
 * Checks a boolean setting that lives in a toggle asset and is mirrored as an integer in the
 * stored preferences. Assigning a value writes 1 or 0 under the asset's key and notifies
 * listeners, and Restore goes the other way, using the default when the key is missing. Most tests
 * share a fixture with one storage folder and a notification counter; the last one runs a toggle
 * outside any engine.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::DataAssets {
namespace {

using platform::storage::Storage;

class PrefsToggleTest : public ::testing::Test {
 protected:
  PrefsToggle& MakeToggle(const char* key, bool defaultValue = true) {
    PrefsToggle& toggle = world_.engine.Assets().Create<PrefsToggle>(key);
    toggle.PreferenceKey = key;
    toggle.DefaultValue = defaultValue;
    toggle.OnChanged.AddOwned([this] { ++notified_; });
    return toggle;
  }

  // The order of the members matters: storage is created from the folder and the world, so both
  // come first. Being declared first, the folder is also destroyed last.
  storage_testing::TempFolder folder_;
  testing_support::HeadlessWorld world_;
  Storage& storage_ = world_.engine.AddSystem<Storage>(folder_.Path());
  int notified_ = 0;
};

TEST_F(PrefsToggleTest, EveryAssignmentWritesOneOrZeroAndNotifies) {
  PrefsToggle& sound = MakeToggle("Sound");
  sound.SetOn(false);
  EXPECT_EQ(storage_.Prefs().GetInt("Sound", -1), 0);
  // Assigning the value it already has still notifies, which makes three notifications with the
  // Toggle call that follows.
  sound.SetOn(false);
  sound.Toggle();
  EXPECT_TRUE(sound.On());
  EXPECT_EQ(storage_.Prefs().GetInt("Sound", -1), 1);
  EXPECT_EQ(notified_, 3);
}

TEST_F(PrefsToggleTest, RestoreReadsOnlyOneAsOnAndMissingAsTheDefault) {
  struct Case {
    const char* name;
    bool stored;
    int value;
    bool defaultValue;
    bool expected;
  };
  // Only a stored 1 reads as on; 2 and -1 read as off. The defaults of the stored cases are the
  // opposite of the result, so using the default by mistake would fail.
  const Case cases[] = {
      {"stored 1", true, 1, false, true},
      {"stored 0", true, 0, true, false},
      {"stored 2", true, 2, true, false},
      {"stored -1", true, -1, true, false},
      {"missing, default on", false, 0, true, true},
      {"missing, default off", false, 0, false, false},
  };
  for (const Case& c : cases) {
    PrefsToggle& toggle = MakeToggle(c.name, c.defaultValue);
    if (c.stored) storage_.Prefs().SetInt(c.name, c.value);
    // Cleared for each case so that the count of 1 belongs to Restore alone.
    notified_ = 0;
    toggle.Restore();
    EXPECT_EQ(toggle.On(), c.expected) << c.name;
    EXPECT_EQ(notified_, 1) << c.name;
  }
}

TEST_F(PrefsToggleTest, BlankKeyIsNeitherStoredNorRestoredButStillNotifies) {
  PrefsToggle& toggle = MakeToggle(" \t");
  toggle.SetOn(false);
  EXPECT_EQ(notified_, 1);
  EXPECT_FALSE(storage_.Prefs().HasKey(" \t"));
  // With a blank key Restore returns early: the value stays off although the default is on, and no
  // second notification is sent.
  toggle.Restore();
  EXPECT_FALSE(toggle.On());
  EXPECT_EQ(notified_, 1);
}

TEST_F(PrefsToggleTest, SettingSurvivesIntoAFreshRun) {
  MakeToggle("Music").SetOn(false);
  world_.Step();  // preferences are queued at the end of the frame
  // Waits for the queued write to reach the folder before the second world opens it.
  storage_.Flush();
  testing_support::HeadlessWorld next;
  next.engine.AddSystem<Storage>(folder_.Path());
  PrefsToggle& music = next.engine.Assets().Create<PrefsToggle>("Music");
  music.PreferenceKey = "Music";
  music.Restore();
  EXPECT_FALSE(music.On());
}

TEST_F(PrefsToggleTest, SetTakesTheOnScreenToggleState) {
  PrefsToggle& blood = MakeToggle("Blood");
  auto& control = world_.Create("toggle").AddComponent<platform::ui::Toggle>();
  control.SetIsOnWithoutNotify(false);
  blood.Set(control);
  EXPECT_FALSE(blood.On());
  EXPECT_EQ(storage_.Prefs().GetInt("Blood", -1), 0);
}

TEST(PrefsToggleWithoutStorage, LivesInMemoryAndRestoresTheDefault) {
  PrefsToggle toggle;
  toggle.PreferenceKey = "Sound";
  // The default is the opposite of the value set next, so ending up off proves that Restore
  // applied the default.
  toggle.DefaultValue = false;
  toggle.SetOn(true);
  toggle.Restore();
  EXPECT_FALSE(toggle.On());
}

}  // namespace
}  // namespace Quendrix::DataAssets
