// The settings panel through real input: taps fed to the input layer press
// the real switches and buttons of the main menu; the changes must be in the
// preference store and the saved record when the game starts again on the
// same data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/Menus/LanguageMenu.h"
#include "Scripts/Hacklands/Menus/MainMenu.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/MenusStandalone.h"
#include "platform/app/EngineSystems.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"

namespace {

namespace fs = std::filesystem;
using Quendrix::DataAssets::TextList;
using Quendrix::DismemberDoll::BodyPart;

std::string AssetsFolder() {
  const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
  return (fs::path(source ? source : ".") / "assets").string();
}

// One run of the game as far as the main menu goes: engine, record, menus,
// and the main-menu controller's menu moves for the language menu.
struct GameRun {
  explicit GameRun(const std::string& folder) {
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = folder;
    systems.silent = true;
    systems.scriptedInput = true;
    platform::app::AddEngineSystems(engine, systems);
    menus = std::make_unique<content::MenusStandalone>(engine, AssetsFolder());
    menus->Setup.Store->Load();
    screens = &menus->BuildMainMenu(1);
    auto* manager = screens->Manager;
    const auto* ids = menus->Setup.Ids;
    screens->LanguageButton->OnClicked.AddOwned([=] { manager->Show(ids->LanguageMenu, true); });
    screens->LanguageBack->OnClicked.AddOwned([=] { manager->Show(ids->MainMenu, true); });
    manager->Go();
    Frames(10);
  }
  ~GameRun() { TextList::Init(nullptr); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Taps the middle of a control with a finger, as a player would.
  void Tap(const platform::scene::SceneComponent& control) {
    platform::core::Vec3 c[4];
    control.Object().GetComponent<platform::ui::UIRect>()->GetWorldCorners(c);
    engine.Get<platform::input::ScriptedInput>()->Tap(0, {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    Frames(4);
  }
  int StoredPreference(const char* key) { return engine.Get<platform::storage::Storage>()->Prefs().GetInt(key, -1); }

  platform::scene::Engine engine;
  std::unique_ptr<content::MenusStandalone> menus;
  content::MainMenuScreens* screens;
};

struct MenusSettingsTest : ::testing::Test {
  MenusSettingsTest() : folder((fs::temp_directory_path() / "menus_settings_test").string()) {
    fs::remove_all(folder);
    BodyPart::Green = false;
  }
  ~MenusSettingsTest() override { fs::remove_all(folder); }
  std::string folder;
};

TEST_F(MenusSettingsTest, SwitchesAndLanguageChosenByTapSurviveARestart) {
  {
    GameRun run(folder);
    auto& s = *run.screens;
    ASSERT_TRUE(s.Main->IsVisible());
    ASSERT_TRUE(s.Settings.Sound->IsOn());
    run.Tap(*s.Settings.Sound);
    EXPECT_FALSE(run.menus->Sound->On());
    EXPECT_EQ(run.StoredPreference("SoundOn"), 0);
    run.Tap(*s.Settings.Blood);
    EXPECT_FALSE(run.menus->Blood->On());
    EXPECT_TRUE(BodyPart::Green) << "blood switched off is green blood";
    EXPECT_EQ(run.StoredPreference("BloodRed"), 0);

    run.Tap(*s.LanguageButton);
    ASSERT_TRUE(s.Language->IsVisible());
    EXPECT_FALSE(s.Main->IsVisible());
    run.Tap(*s.LanguageButtons[TextList::GERMAN]);
    auto* back = s.LanguageBack->Object().GetComponentInChildren<platform::ui::TextLabel>();
    EXPECT_EQ(back->Text(), "ZURÜCK") << "every label follows the language at once";
    EXPECT_FALSE(fs::exists(fs::path(folder) / "save.bin")) << "saved when the menu closes";
    run.Tap(*s.LanguageBack);
    EXPECT_TRUE(s.Main->IsVisible());
    EXPECT_TRUE(fs::exists(fs::path(folder) / "save.bin"));
  }
  GameRun again(folder);
  const auto& record = *again.menus->Setup.Store->Data;
  EXPECT_EQ(record.CurrentLanguage->Variable(), record.Texts->Languages[TextList::GERMAN]);
  EXPECT_FALSE(again.menus->Sound->On());
  EXPECT_FALSE(again.menus->Blood->On());
  EXPECT_TRUE(again.menus->Music->On());
  EXPECT_FALSE(again.screens->Settings.Sound->IsOn()) << "the menu shows the stored settings";
  EXPECT_FALSE(again.screens->Settings.Blood->IsOn());
  auto* label = again.screens->LanguageButton->Object().GetComponentInChildren<platform::ui::TextLabel>();
  EXPECT_EQ(label->Text(), "SPRACHE");
}

}  // namespace
