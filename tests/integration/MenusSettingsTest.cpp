// The settings panel through real input: taps fed to the input layer press
// the real switches and buttons of the main menu; the changes must be in the
// preference store and the saved record when the game starts again on the
// same data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Quendrix/Scripts/Core/EnableById.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/Menus/LanguageMenu.h"
#include "Scripts/Hacklands/Menus/MainMenu.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Menus/OptionsMenu.h"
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
#include "tests/integration/MenusTesting.h"

namespace {

namespace fs = std::filesystem;
using Quendrix::DataAssets::TextList;
using Quendrix::DismemberDoll::BodyPart;

// The settings screen of either scene and the controls that reach it.
struct SettingsScreen {
  Quendrix::UI::Menu::MenuBase* Home = nullptr;  // the menu carrying the settings panel
  Hacklands::LanguageMenu* Language = nullptr;
  content::SettingsSwitches Settings;
  platform::ui::Button* Opener = nullptr;  // the game's pause button; none in the main menu
  platform::ui::Button* LanguageButton = nullptr;
  std::vector<platform::ui::Button*> LanguageButtons;
  platform::ui::Button* LanguageBack = nullptr;
};

enum class Where { MainMenu, Game };

// One run of the game as far as its menus go: engine, record, the menus of
// one scene, and the moves between them that the scene's controller makes.
struct GameRun {
  GameRun(const std::string& folder, Where where) {
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = folder;
    systems.silent = true;
    systems.scriptedInput = true;
    platform::app::AddEngineSystems(engine, systems);
    menus = std::make_unique<content::MenusStandalone>(engine, menus_testing::AssetsFolder());
    menus->Setup.Store->Load();
    const auto* ids = menus->Setup.Ids;
    Quendrix::UI::Menu::MenuManager* manager;
    if (where == Where::MainMenu) {
      auto& m = menus->BuildMainMenu(1);
      manager = m.Manager;
      screen = {m.Main, m.Language, m.Settings, nullptr, m.LanguageButton, m.LanguageButtons, m.LanguageBack};
    } else {
      auto& g = menus->BuildGame(2);
      manager = g.Manager;
      manager->InitialMenu = ids->GameMenu;
      screen = {g.Options, g.Language, g.Settings, g.Pause, g.LanguageButton, g.LanguageButtons, g.LanguageBack};
      g.Pause->OnClicked.AddOwned([=] { manager->Show(ids->OptionsMenu, true); });
    }
    const auto* home = screen.Home->ID;
    screen.LanguageButton->OnClicked.AddOwned([=] { manager->Show(ids->LanguageMenu, true); });
    screen.LanguageBack->OnClicked.AddOwned([=] { manager->Show(home, true); });
    manager->Go();
    Frames(10);
  }
  ~GameRun() { TextList::Init(nullptr); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Taps the middle of a control with a finger, as a player would, or clicks it with the mouse.
  void Tap(const platform::scene::SceneComponent& control) { Press(control, false); }
  void Click(const platform::scene::SceneComponent& control) { Press(control, true); }
  void Press(const platform::scene::SceneComponent& control, bool mouse) {
    platform::core::Vec3 c[4];
    control.Object().GetComponent<platform::ui::UIRect>()->GetWorldCorners(c);
    const platform::core::Vec2 middle{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    auto& input = *engine.Get<platform::input::ScriptedInput>();
    if (mouse)
      input.Click(middle);
    else
      input.Tap(0, middle);
    Frames(8);  // the press, the release and the menus' moves
  }
  int StoredPreference(const char* key) { return engine.Get<platform::storage::Storage>()->Prefs().GetInt(key, -1); }
  // Opens the settings: the game's pause button, or nothing in the main menu where they show at once.
  void OpenSettings() {
    if (screen.Opener) Tap(*screen.Opener);
  }

  platform::scene::Engine engine;
  std::unique_ptr<content::MenusStandalone> menus;
  SettingsScreen screen;
};

// Whether the gold rim behind a language button shows: the chosen language is marked by it.
bool ChosenRimShown(const SettingsScreen& s, int language) {
  const auto* marker = s.LanguageButtons[language]->Object().GetComponent<Quendrix::Core::EnableById>();
  return marker && !marker->_objectsToEnable.empty() && marker->_objectsToEnable.front()->ActiveInHierarchy();
}

struct MenusSettingsTest : ::testing::TestWithParam<Where> {
  MenusSettingsTest() : folder(menus_testing::OwnDataFolder()) { BodyPart::Green = false; }
  ~MenusSettingsTest() override {
    BodyPart::Green = false;  // the colour is program-wide; leave it as the game starts
    fs::remove_all(folder);
  }
  std::string folder;
};

TEST_P(MenusSettingsTest, SwitchesAndLanguageChosenByTapSurviveARestart) {
  {
    GameRun run(folder, GetParam());
    auto& s = run.screen;
    run.OpenSettings();
    ASSERT_TRUE(s.Home->IsVisible());
    ASSERT_TRUE(s.Settings.Sound->IsOn());
    run.Tap(*s.Settings.Sound);
    EXPECT_FALSE(run.menus->Sound->On());
    EXPECT_EQ(run.StoredPreference("SoundOn"), 0);
    run.Click(*s.Settings.Blood);  // the mouse works as well as a finger
    EXPECT_FALSE(run.menus->Blood->On());
    EXPECT_TRUE(BodyPart::Green) << "blood switched off is green blood";
    EXPECT_EQ(run.StoredPreference("BloodRed"), 0);
    run.Tap(*s.Settings.BloodShown);
    run.Tap(*s.Settings.Flashes);
    EXPECT_FALSE(run.menus->BloodShown->On());
    EXPECT_FALSE(run.menus->Flashes->On());
    EXPECT_EQ(run.StoredPreference("BloodShown"), 0);
    EXPECT_EQ(run.StoredPreference("FlashesOn"), 0);
    EXPECT_TRUE(run.menus->Music->On()) << "each switch sets its own setting only";
    EXPECT_FALSE(fs::exists(fs::path(folder) / "save.bin")) << "the switches live in the preference store";

    run.Tap(*s.LanguageButton);
    ASSERT_TRUE(s.Language->IsVisible());
    EXPECT_FALSE(s.Home->IsVisible());
    EXPECT_TRUE(ChosenRimShown(s, TextList::ENGLISH));
    run.Tap(*s.LanguageButtons[TextList::GERMAN]);
    EXPECT_TRUE(ChosenRimShown(s, TextList::GERMAN)) << "the language just picked is the one marked";
    EXPECT_FALSE(ChosenRimShown(s, TextList::ENGLISH));
    auto* back = s.LanguageBack->Object().GetComponentInChildren<platform::ui::TextLabel>();
    EXPECT_EQ(back->Text(), "ZURÜCK") << "every label follows the language at once";
    EXPECT_FALSE(fs::exists(fs::path(folder) / "save.bin")) << "saved when the menu closes";
    run.Click(*s.LanguageBack);
    EXPECT_TRUE(s.Home->IsVisible());
    run.engine.Get<platform::storage::Storage>()->Flush();  // handed to the writer when the menu closed
    EXPECT_TRUE(fs::exists(fs::path(folder) / "save.bin"));
  }
  GameRun again(folder, GetParam());
  again.OpenSettings();
  const auto& record = *again.menus->Setup.Store->Data;
  EXPECT_EQ(record.CurrentLanguage->Variable(), record.Texts->Languages[TextList::GERMAN]);
  EXPECT_FALSE(again.menus->Sound->On());
  EXPECT_FALSE(again.menus->Blood->On());
  EXPECT_TRUE(again.menus->Music->On());
  EXPECT_FALSE(again.screen.Settings.Sound->IsOn()) << "the menu shows the stored settings";
  EXPECT_FALSE(again.screen.Settings.Blood->IsOn());
  EXPECT_FALSE(again.menus->BloodShown->On());
  EXPECT_FALSE(again.menus->Flashes->On());
  EXPECT_FALSE(again.screen.Settings.BloodShown->IsOn());
  EXPECT_FALSE(again.screen.Settings.Flashes->IsOn());
  EXPECT_TRUE(again.screen.Settings.Music->IsOn());
  auto* label = again.screen.LanguageButton->Object().GetComponentInChildren<platform::ui::TextLabel>();
  EXPECT_EQ(label->Text(), "SPRACHE");
}

INSTANTIATE_TEST_SUITE_P(BothScenes, MenusSettingsTest, ::testing::Values(Where::MainMenu, Where::Game),
                         [](const auto& info) { return info.param == Where::MainMenu ? "MainMenu" : "Options"; });

}  // namespace
