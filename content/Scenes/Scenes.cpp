/*
 * Gives the scene manager an index, a name and a builder callback for the splash, main menu, game
 * and loading scenes.
 */
#include "content/Scenes/Scenes.h"

#include "content/Game.h"
#include "content/Scenes/GameScene.h"
#include "content/Scenes/LoadingScene.h"
#include "content/Scenes/MainMenuScene.h"
#include "content/Scenes/SplashScene.h"
#include "platform/scene/Engine.h"

namespace content {

void RegisterScenes(platform::scene::Engine& engine, GameAssets& game, const GameSettings&) {
  auto& scenes = engine.Scenes();
  // The callbacks hold `game` by reference, so the GameAssets object has to outlive any scene load
  // that runs them.
  scenes.Register(kSplashScene, "Splash", [&game](platform::scene::Scene& s) { BuildSplashScene(s, game); });
  scenes.Register(kMainMenuScene, "MainMenu", [&game](platform::scene::Scene& s) { BuildMainMenuScene(s, game); });
  scenes.Register(kGameScene, "Game", [&game](platform::scene::Scene& s) { BuildGameScene(s, game); });
  scenes.Register(kLoadingScene, "Loading", [&game](platform::scene::Scene& s) { BuildLoadingScene(s, game); });
}

}  // namespace content
