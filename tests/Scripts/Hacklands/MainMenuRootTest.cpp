/*
 * Drives the main-menu controller through its states, one frame at a time, and checks what each
 * choice leaves behind. Calls such as SetGameMode, Back and Yes only leave a request, which the
 * controller takes up in the next step, so a test steps before it looks at the state. MenuWorld
 * supplies the assets, the input and a storage folder on disk. The flag for the first visit is
 * static and outlives a controller, so it has to be set again for each world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/Scenes/Loading.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/MainMenuRoot.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "platform/input/Input.h"
#include "platform/storage/Storage.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Hacklands::MainMenuRoot;
using STATE = MainMenuRoot::STATE;
namespace fs = std::filesystem;

// The main-menu controller with its store, statistics, modes and a menu
// manager without menus (its show requests queue up and are counted).
struct MenuWorld : testing_support::HeadlessWorld {
  // The process id keeps test processes that run at the same time out of each other's folder.
  // Clearing it first removes files left by an earlier process with the same id.
  MenuWorld() : folder(fs::temp_directory_path() / ("hl-mainmenu-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine.AddSystem<platform::storage::Storage>(folder.string());
    input = &engine.AddSystem<platform::input::Input>();
    auto& a = engine.Assets();
    ids = &a.Create<Hacklands::MenuIds>("Ids");
    ids->MainMenu = &a.Create<Quendrix::DataAssets::Identifier>("Main");
    ids->LanguageMenu = &a.Create<Quendrix::DataAssets::Identifier>("Language");
    ids->ExitMenu = &a.Create<Quendrix::DataAssets::Identifier>("Exit");
    store = &a.Create<Hacklands::Persistence>("Store");
    stats = &a.Create<Hacklands::SliceStats>("Stats");
    head = &a.Create<Hacklands::SliceStat>("HeadStat");
    // The statistics file stores this statistic under an element of this name, here Head.
    head->XmlName = "Head";
    stats->Stats = {head};
    lives = &a.Create<Quendrix::Variables::IntVariable>("Lives");
    current = &a.Create<Hacklands::GameModeReference>("Current");
    current->_currentLives = lives;
    current->_timeLeft = &a.Create<Quendrix::Variables::IntVariable>("TimeLeft");
    classic = &a.Create<Hacklands::GameMode>("Classic");
    // The two modes differ in their lives, so the lives value shows which one was applied.
    classic->Lives = 3;
    clown = &a.Create<Hacklands::GameMode>("Clown");
    clown->Lives = 7;
    manager = &Create("Menus").AddComponent<Quendrix::UI::Menu::MenuManager>();
    MainMenuRoot::_firstTime = true;
  }
  ~MenuWorld() {
    // This body runs before the engine is destroyed, so the storage can still finish its writes.
    // Removing the folder first could let a late write fail or bring files back.
    engine.Get<platform::storage::Storage>()->Flush();  // the writer is done with the folder
    fs::remove_all(folder);
  }

  // Adds a fresh controller linked to the shared assets. Calling it again in the same world stands
  // for coming back to the menu scene.
  MainMenuRoot& AddRoot() {
    auto& root = Create("Root").AddComponent<MainMenuRoot>();
    root._thisSceneIndex = 1;
    root._gameSceneIndex = 2;
    root._loadingSceneIndex = 3;
    root._persistence = store;
    root._menuManager = manager;
    root._menus = ids;
    root._currentGameMode = current;
    root._sliceStats = stats;
    return root;
  }
  // Press and release are fed together but take effect in separate frames, hence the two steps.
  // The controller has reacted by the time this returns.
  void Escape() {
    input->FeedKey(platform::input::Key::Escape, true);
    input->FeedKey(platform::input::Key::Escape, false);
    Step(2);  // pressed in one frame, released in the next
  }

  fs::path folder;
  platform::input::Input* input;
  Hacklands::MenuIds* ids;
  Hacklands::Persistence* store;
  Hacklands::SliceStats* stats;
  Hacklands::SliceStat* head;
  Quendrix::Variables::IntVariable* lives;
  Hacklands::GameModeReference* current;
  Hacklands::GameMode *classic, *clown;
  Quendrix::UI::Menu::MenuManager* manager;
};

TEST(MainMenuRootTest, TheFirstModeChosenInAFrameIsAppliedAndTheGameSceneLoads) {
  MenuWorld w;
  auto& root = w.AddRoot();
  w.Step();
  ASSERT_EQ(root.State(), STATE::SHOWING_MAIN_MENU);
  // Both choices fall into one frame and the first must win: the clown mode, with its 7 lives.
  root.SetGameMode(w.clown);
  root.SetGameMode(w.classic);
  w.Step();
  EXPECT_EQ(root.State(), STATE::LOADING_GAME);
  EXPECT_EQ(w.current->Reference, w.clown);
  EXPECT_EQ(w.lives->Value(), 7);
  // The game scene is not entered directly: the controller notes where it comes from and where to
  // go for the loading in between.
  EXPECT_EQ(Quendrix::Scenes::Loading::CurrentScene(), 1);
  EXPECT_EQ(Quendrix::Scenes::Loading::NextScene(), 2);
}

TEST(MainMenuRootTest, BackKeyWalksTheExitConfirmationAndYesQuits) {
  MenuWorld w;
  auto& root = w.AddRoot();
  w.Step();
  w.Escape();
  EXPECT_EQ(root.State(), STATE::SHOWING_EXIT_CONFIRM);
  root.Back();
  w.Step();
  EXPECT_EQ(root.State(), STATE::SHOWING_MAIN_MENU);
  root.ShowLanguageMenu();
  w.Step();
  EXPECT_EQ(root.State(), STATE::SHOWING_LANGUAGE_MENU);
  w.Escape();
  EXPECT_EQ(root.State(), STATE::SHOWING_MAIN_MENU);
  // Going back from the main menu does not quit by itself; the engine is asked to quit only after
  // the Yes.
  root.Back();
  w.Step();
  EXPECT_FALSE(w.engine.QuitRequested());
  root.Yes();
  w.Step();
  EXPECT_EQ(root.State(), STATE::QUITTING);
  EXPECT_TRUE(w.engine.QuitRequested());
}

TEST(MainMenuRootTest, AChoiceClearedWithItsRequestDoesNotWinLater) {
  MenuWorld w;
  auto& root = w.AddRoot();
  w.Step();
  root.ShowLanguageMenu();
  w.Step();
  root.SetGameMode(w.classic);  // a mode button pressed while the language menu is up
  // The choice and the way back are requested in the same frame, and going back wins. The choice
  // must be dropped with it: the first choice wins, so a kept one would beat the clown mode picked
  // below.
  root.Back();
  w.Step();
  ASSERT_EQ(root.State(), STATE::SHOWING_MAIN_MENU);
  root.SetGameMode(w.clown);
  w.Step();
  EXPECT_EQ(w.current->Reference, w.clown);
}

TEST(MainMenuRootTest, TheStatisticsFileIsReadOnlyOnTheFirstVisitOfARun) {
  MenuWorld w;
  // This first controller uses up the first visit while there is no statistics file yet.
  w.AddRoot();
  w.Step();
  {
    // The inner block closes the file, so its text is on disk before the next controller could
    // read it.
    std::ofstream file(w.folder / "slicestats.xml");
    file << "<Stats><Head><AllTimeTotal>50</AllTimeTotal><Highest>5</Highest><MostRecent>1</MostRecent></Head></Stats>";
  }
  w.AddRoot();  // back from a game: a new controller in the same run
  w.Step();
  // Still 0 and not 50: the file is there, but a later visit must not read it over the totals held
  // in memory.
  EXPECT_EQ(w.head->AllTimeAmount(), 0);
  MainMenuRoot::_firstTime = true;  // a new run
  w.AddRoot();
  w.Step();
  EXPECT_EQ(w.head->AllTimeAmount(), 50);
}

}  // namespace
