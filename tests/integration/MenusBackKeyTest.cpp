// The back key with the real main-menu controller: two presses of Escape
// within one frame are both served, one frame apart, and each moves the
// menus exactly one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/Hacklands/MainMenuRoot.h"
#include "Scripts/Hacklands/Menus/ExitMenu.h"
#include "Scripts/Hacklands/Menus/LanguageMenu.h"
#include "Scripts/Hacklands/Menus/MainMenu.h"
#include "content/MenusStandalone.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "tests/integration/MenusTesting.h"

namespace {

namespace fs = std::filesystem;
using platform::input::Key;

// Drives the main-menu controller with scripted taps and keys, on menus built without the rest of
// the game. The fixture builds the screens, adds the controller and connects the buttons to it by
// hand; the tests queue input, run frames and look at which menus are visible. Log lines are
// collected throughout, so that writes can be counted from them.
struct MenusBackKeyTest : ::testing::Test {
  MenusBackKeyTest() : folder(menus_testing::OwnDataFolder()) {
    // Installed before the engine's systems are added, so their lines are collected too. It
    // captures this fixture and must be taken out again before the fixture goes.
    platform::core::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = folder;
    systems.silent = true;
    systems.scriptedInput = true;
    platform::app::AddEngineSystems(engine, systems);
    menus = std::make_unique<content::MenusStandalone>(engine, menus_testing::AssetsFolder());
    s = &menus->BuildMainMenu(1);
    Hacklands::MainMenuRoot::_firstTime = false;  // no statistics file in this run; restored after
    root = &s->Manager->GetScene().CreateObject("MainMenuRoot").AddComponent<Hacklands::MainMenuRoot>();
    root->_persistence = menus->Setup.Store;
    root->_menuManager = s->Manager;
    root->_menus = menus->Setup.Ids;
    s->LanguageButton->OnClicked.Add<&Hacklands::MainMenuRoot::ShowLanguageMenu>(root);
    s->LanguageBack->OnClicked.Add<&Hacklands::MainMenuRoot::Back>(root);
    // Quit shares its handler with the two buttons that lead back: from the main menu, Back opens
    // the exit question, and from the other two menus it returns to the main menu.
    s->Quit->OnClicked.Add<&Hacklands::MainMenuRoot::Back>(root);
    s->No->OnClicked.Add<&Hacklands::MainMenuRoot::Back>(root);
    Frames(10);
  }
  ~MenusBackKeyTest() override {
    Hacklands::MainMenuRoot::_firstTime = firstTime;
    // The menus were built on the engine, so they go while it still exists. The static text list
    // is then set to null, so the next test does not inherit this one's.
    menus.reset();
    Quendrix::DataAssets::TextList::Init(nullptr);
    platform::core::Log::SetSink({});
    engine.Get<platform::storage::Storage>()->Flush();  // the writer is done with the folder
    fs::remove_all(folder);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  void Tap(const platform::scene::SceneComponent& control) {
    platform::core::Vec3 c[4];
    control.Object().GetComponent<platform::ui::UIRect>()->GetWorldCorners(c);
    Input().Tap(0, {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    Frames(4);
  }
  platform::input::ScriptedInput& Input() { return *engine.Get<platform::input::ScriptedInput>(); }
  // Adds up three flags: 1 means exactly one of these menus is showing, and 0 that none is.
  int Visible() const { return s->Main->IsVisible() + s->Language->IsVisible() + s->Exit->IsVisible(); }
  // Counts lines that are exactly this word; a longer line containing it does not count.
  long Saves() const { return std::count(log.begin(), log.end(), "Save"); }

  std::string folder;
  // Member initialisers run before the constructor's body, so this keeps the value from before the
  // body sets the flag to false.
  bool firstTime = Hacklands::MainMenuRoot::_firstTime;
  std::vector<std::string> log;
  platform::scene::Engine engine;
  std::unique_ptr<content::MenusStandalone> menus;
  content::MainMenuScreens* s;
  Hacklands::MainMenuRoot* root;
};

TEST_F(MenusBackKeyTest, TwoEscapesInOneFrameGoBackTwiceOneStepAtATime) {
  ASSERT_TRUE(s->Main->IsVisible());
  Tap(*s->LanguageButton);
  ASSERT_TRUE(s->Language->IsVisible());
  Tap(*s->LanguageButtons[Quendrix::DataAssets::TextList::FRENCH]);
  // No frame runs between the two presses, so both are waiting when the next one starts.
  Input().KeyPress(Key::Escape);
  Input().KeyPress(Key::Escape);
  bool sawMain = false;
  // Looks after every single frame, since the main menu may show only briefly between the two
  // steps. A frame with no menu visible is allowed, one with two is not.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    EXPECT_LE(Visible(), 1) << "frame " << i;
    sawMain = sawMain || s->Main->IsVisible();
  }
  EXPECT_TRUE(sawMain) << "the first press returns to the main menu";
  EXPECT_TRUE(s->Exit->IsVisible()) << "the second asks whether to quit";
  EXPECT_EQ(root->State(), Hacklands::MainMenuRoot::STATE::SHOWING_EXIT_CONFIRM);
  EXPECT_EQ(Saves(), 1) << "the changed language is written once, when its menu closes";
}

TEST_F(MenusBackKeyTest, BackButtonOfTheExitQuestionReturnsToTheMainMenu) {
  Tap(*s->Quit);
  ASSERT_TRUE(s->Exit->IsVisible());
  Tap(*s->No);
  EXPECT_TRUE(s->Main->IsVisible());
  EXPECT_EQ(Visible(), 1);
  // No language was changed on this path, so nothing is written.
  EXPECT_EQ(Saves(), 0);
}

}  // namespace
