/*
 * Builds the main menu in steps that depend on each other: the screens come first, then
 * MainMenuRoot is given the scene indices, the shared assets and the screens, and then the buttons
 * are bound to it. Clicks run through the root's methods, except that the leaderboards button
 * calls the Leaderboards object directly.
 */
#include "content/Scenes/MainMenuScene.h"

#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/LeaderboardsScreen.h"
#include "Scripts/Hacklands/MainMenuRoot.h"
#include "Scripts/Hacklands/Menus/InstantMenu.h"
#include "content/Game.h"
#include "content/Scenes/GameAssets.h"
#include "content/Scenes/LeaderboardsPanel.h"
#include "content/Scenes/SceneKit.h"
#include "content/Wiring.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace content {

namespace {

using Hacklands::MainMenuRoot;
using Click = platform::core::Delegate<void()>;

}  // namespace

void BuildMainMenuScene(platform::scene::Scene& scene, GameAssets& game) {
  AddClock(scene);
  AddCamera(scene);
  AddBackdrop(scene, "MainMenuBackdrop", {0.10f, 0.02f, 0.04f, 1}, {0.30f, 0.06f, 0.10f, 1});
  MainMenuScreens screens = BuildMainMenuScreens(scene, game.Menus);

  auto& root = scene.CreateObject("MainMenuRoot").AddComponent<MainMenuRoot>();
  root._thisSceneIndex = kMainMenuScene;
  root._loadingSceneIndex = kLoadingScene;
  root._gameSceneIndex = kGameScene;
  root._persistence = game.Store;
  root._menuManager = screens.Manager;
  root._menus = game.Menus.Ids;
  root._currentGameMode = game.CurrentMode;
  root._sliceStats = game.Stats;
  root._statisticsMenu = screens.Statistics;

  // The closures below run after this function has returned, so they copy this pointer and the
  // mode instead of referring to locals.
  MainMenuRoot* r = &root;
  // The buttons and the modes are both in the mode table's order.
  for (size_t i = 0; i < screens.ModeButtons.size() && i < game.Modes.size(); ++i) {
    // The loop ends with the shorter list: with three buttons and two modes the third button gets
    // no handler here, nor does a button whose mode is null.
    Hacklands::GameMode* mode = game.Modes[i];
    if (mode) screens.ModeButtons[i]->OnClicked.AddOwned([r, mode] { r->SetGameMode(mode); });
  }
  Bind(screens.LanguageButton, Click::Bind<&MainMenuRoot::ShowLanguageMenu>(r));
  Bind(screens.StatisticsButton, Click::Bind<&MainMenuRoot::ShowStatistics>(r));
  Bind(screens.Leaderboards, Click::Bind<&Hacklands::Leaderboards::ShowLeaderboards>(game.Leaderboards));
  // These four share one handler without arguments, so Back is not told which of them was pressed.
  for (platform::ui::Button* back : {screens.Quit, screens.LanguageBack, screens.StatisticsBack, screens.No})
    Bind(back, Click::Bind<&MainMenuRoot::Back>(r));
  Bind(screens.Yes, Click::Bind<&MainMenuRoot::Yes>(r));

  root._leaderboardsScreen = &BuildLeaderboardsScreen(scene, game.Menus, game.Leaderboards);
}

}  // namespace content
