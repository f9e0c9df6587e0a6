// From the start of the program to the main menu: the splash plays for
// seconds on its own, and a tap, a click or a key cuts it short, the main
// menu answering within a second through the loading scene.
#include <gtest/gtest.h>

#include "tests/integration/GameWorld.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;

bool MainMenuShowing(GameWorld& world) {
  auto* scene = world.engine.Scenes().GetSceneByBuildIndex(content::kMainMenuScene);
  auto* object = scene ? scene->FindObject("MainMenuRoot") : nullptr;
  auto* root = object ? object->GetComponent<Hacklands::MainMenuRoot>() : nullptr;
  return root && root->State() == Hacklands::MainMenuRoot::STATE::SHOWING_MAIN_MENU;
}

TEST(StartUpTest, AnInputOnTheSplashBringsTheMainMenuWithinASecondThroughTheLoadingScene) {
  struct Case {
    const char* what;
    void (*input)(platform::input::ScriptedInput&);
  } cases[] = {
      {"tap",
       [](platform::input::ScriptedInput& s) {
         s.Tap(0, {200, 300});
       }},
      {"click",
       [](platform::input::ScriptedInput& s) {
         s.Click({200, 300});
       }},
      {"key", [](platform::input::ScriptedInput& s) { s.KeyPress(platform::input::Key::Space); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder folder{"startup"};
    GameWorld world{folder.path};
    world.engine.Scenes().LoadSceneNow(content::kSplashScene);
    world.Step(20);
    c.input(*world.script);
    bool sawLoading = false;
    const int frames = world.StepUntil(
        [&] {
          sawLoading |= world.engine.Scenes().GetSceneByBuildIndex(content::kLoadingScene) != nullptr;
          return MainMenuShowing(world);
        },
        600);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 60);
    EXPECT_TRUE(sawLoading);
  }
}

TEST(StartUpTest, LeftAloneTheSplashPlaysOnForSeconds) {
  DataFolder folder{"startup-alone"};
  GameWorld world{folder.path};
  world.engine.Scenes().LoadSceneNow(content::kSplashScene);
  const int frames = world.StepUntil([&] { return MainMenuShowing(world); }, 60 * 12);
  EXPECT_GT(frames, 60 * 5);
}

}  // namespace
