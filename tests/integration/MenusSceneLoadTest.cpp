// A newly loaded scene starts all its menus at once; none of them may reach
// the screen before it is the one showing, or the first frames after a scene
// change would draw every panel of the scene on top of each other.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Quendrix/Scripts/UI/Menu/MenuBase.h"
#include "platform/ui/UIRect.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using Quendrix::UI::Menu::MenuBase;

std::vector<MenuBase*> MenusOf(platform::scene::Scene& scene) {
  std::vector<platform::scene::SceneObject*> roots;
  scene.GetRootObjects(roots);
  std::vector<MenuBase*> menus;
  for (platform::scene::SceneObject* root : roots) root->GetComponentsInChildren(menus, true);
  return menus;
}

bool Drawn(const MenuBase& menu) {
  const platform::ui::UIRect* rect = menu._root ? menu._root->GetComponent<platform::ui::UIRect>() : nullptr;
  return rect && rect->IsShown();
}

// After every frame (its drawing done), the menus of the loaded scenes that
// the UI draws must be showing; remembers which menus were drawn at all.
struct MenuWatch {
  explicit MenuWatch(GameWorld& world) : world(world) {}

  void Check() {
    ++frame;
    for (size_t i = 0; i < world.engine.Scenes().LoadedCount(); ++i) {
      platform::scene::Scene& scene = world.engine.Scenes().LoadedScene(i);
      for (MenuBase* menu : MenusOf(scene)) {
        if (!Drawn(*menu)) continue;
        drawn.insert(scene.Name() + "/" + menu->Object().Name());
        EXPECT_TRUE(menu->IsVisible()) << menu->Object().Name() << " of " << scene.Name()
                                       << " is drawn without showing, frame " << frame;
      }
    }
  }
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      world.Step();
      Check();
      if (done()) return true;
    }
    return false;
  }

  GameWorld& world;
  int frame = 0;
  std::set<std::string> drawn;
};

TEST(MenusSceneLoadTest, OnlyTheShowingMenuIsDrawnInTheFramesAfterEachSceneLoad) {
  DataFolder folder{"menus-scene-load"};
  GameWorld world{folder.path};
  MenuWatch watch{world};
  auto& scenes = world.engine.Scenes();
  scenes.LoadSceneNow(content::kSplashScene);
  watch.Check();  // the splash's first frame has not been drawn yet: nothing to see

  // The splash hands over to the main menu through the loading scene.
  world.script->Tap(0, {200, 300});
  Hacklands::MainMenuRoot* mainMenu = nullptr;
  ASSERT_TRUE(watch.StepUntil(
      [&] {
        auto* scene = scenes.GetSceneByBuildIndex(content::kMainMenuScene);
        auto* object = scene ? scene->FindObject("MainMenuRoot") : nullptr;
        mainMenu = object ? object->GetComponent<Hacklands::MainMenuRoot>() : nullptr;
        return mainMenu && mainMenu->State() == Hacklands::MainMenuRoot::STATE::SHOWING_MAIN_MENU;
      },
      600));
  watch.StepUntil([] { return false; }, 10);

  // Choosing a mode loads the game scene with its six menus, the in-game bar first.
  mainMenu->SetGameMode(world.game->Mode(testing_support::kClassicMode));
  ASSERT_TRUE(watch.StepUntil([&] { return scenes.GetSceneByBuildIndex(content::kGameScene) != nullptr; }, 600));
  watch.StepUntil([] { return false; }, 60 * 5);

  // Shown menus are drawn: the check above did not pass for want of anything on screen.
  EXPECT_EQ(watch.drawn, (std::set<std::string>{"MainMenu/MainMenu", "Game/GameMenu"}));
}

}  // namespace
