/*
 * Opens and closes the game's menus in the fixture's scene and checks what they do to the saved
 * record, the UI switches and the shared body part colour. Components are wired by hand first;
 * Open and Close then step the engine until the menu has changed state. Menus and store share the
 * setting assets held by `run`, so a change to an asset is what a menu sees.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/Menus/GameOverMenu.h"
#include "Scripts/Hacklands/Menus/LanguageMenu.h"
#include "Scripts/Hacklands/Menus/MainMenu.h"
#include "Scripts/Hacklands/Menus/SettingsPanel.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Toggle.h"
#include "tests/Scripts/Hacklands/Menus/MenusFixture.h"

namespace {

using menus_testing::GameMenusTest;
using Quendrix::DismemberDoll::BodyPart;
namespace fs = std::filesystem;

TEST_F(GameMenusTest, LanguageMenuSavesOnlyWhenTheLanguageChanged) {
  auto& menu = Add<Hacklands::LanguageMenu>("Language");
  menu._persistence = run.store;
  Open(menu);
  EXPECT_EQ(menu.RememberedLanguage(), run.english);
  Close(menu);
  EXPECT_FALSE(SaveWritten()) << "closing without a change writes nothing";

  Open(menu);
  run.language->SetVariable(run.russian);
  run.language->SetVariable(run.english);
  Close(menu);
  EXPECT_FALSE(SaveWritten()) << "back to the first language is no change";

  // The case that writes comes last: SaveWritten only asks whether the file exists, and nothing
  // removes it before the fixture goes.
  Open(menu);
  run.language->SetVariable(run.russian);
  Close(menu);
  ASSERT_TRUE(SaveWritten());
  persistence_testing::GameRecord next(folder);
  next.store->Load();
  EXPECT_EQ(next.language->Variable(), next.russian);
}

TEST_F(GameMenusTest, SettingsMenuCopiesTheStoredSettingsIntoItsSwitches) {
  run.sound->SetOn(false);
  run.blood->SetOn(false);
  auto& soundSwitch = Add<platform::ui::Toggle>("Sound");
  auto& bloodSwitch = Add<platform::ui::Toggle>("Blood");
  auto& panel = Add<Hacklands::SettingsPanel>("Panel");
  panel._persistence = run.store;
  // The blood switch hangs on the panel and the sound switch on the menu, so opening the menu has
  // to reach the panel too.
  panel._bloodToggle = &bloodSwitch;
  auto& menu = Add<Hacklands::MainMenu>("Main");
  menu._soundSetting = run.sound;
  menu._soundToggle = &soundSwitch;
  menu._settingsPanel = &panel;
  Open(menu);
  EXPECT_FALSE(soundSwitch.IsOn());
  EXPECT_FALSE(bloodSwitch.IsOn());
}

TEST_F(GameMenusTest, MainMenuWithoutSoundSwitchStillRefreshesItsPanel) {
  std::vector<std::string> lines;
  // The sink refers to the local `lines`; the fixture's destructor replaces it before the engine
  // is torn down.
  platform::core::Log::SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
  auto& panel = Add<Hacklands::SettingsPanel>("Panel");
  panel._persistence = run.store;
  auto& menu = Add<Hacklands::MainMenu>("Main");
  menu._soundSetting = run.sound;
  menu._settingsPanel = &panel;
  Open(menu);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Refreshing settings panel"), 1);
}

TEST_F(GameMenusTest, BloodSettingSwitchesTheBloodColourOfEveryBodyPart) {
  auto& panel = Add<Hacklands::SettingsPanel>("Panel");
  panel._persistence = run.store;
  Step();
  run.blood->SetOn(false);
  EXPECT_TRUE(BodyPart::Green);
  run.blood->SetOn(true);
  EXPECT_FALSE(BodyPart::Green);

  scene->Destroy(panel.Object());
  Step();
  EXPECT_EQ(run.blood->OnChanged.Count(), 0u) << "the panel leaves the setting when it goes";
  // A panel still listening would turn Green to true here, as the first SetOn(false) did.
  run.blood->SetOn(false);
  EXPECT_FALSE(BodyPart::Green);
}

TEST_F(GameMenusTest, GameOverMenuPlaysItsSoundWhenShownOnly) {
  auto& sound = run.engine.Assets().Create<Quendrix::DataAssets::AudioEvent>("game over");
  int plays = 0;
  sound.OnPlay.AddOwned([&plays](Quendrix::DataAssets::AudioEvent*) { return ++plays; });
  auto& menu = Add<Hacklands::GameOverMenu>("GameOver");
  menu._gameOverSound = &sound;
  Open(menu);
  Close(menu);
  // Open calls Go and Show, Close calls Hide: a total of 1 means that only one of them plays the
  // sound.
  EXPECT_EQ(plays, 1);
}

}  // namespace
