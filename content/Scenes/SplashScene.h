#pragma once
// Scene 0: the splash. The game's name flies in over a dark red sky while the
// camera swings, then the main menu follows through the loading scene.

namespace platform::scene {
class Scene;
}

namespace content {

class GameAssets;

void BuildSplashScene(platform::scene::Scene& scene, GameAssets& game);

}  // namespace content
