#pragma once
// Scene 1: the main menu with the mode choice, the leaderboards, the
// language menu, the settings and the exit question, run by MainMenuRoot.

namespace platform::scene {
class Scene;
}

namespace content {

class GameAssets;

void BuildMainMenuScene(platform::scene::Scene& scene, GameAssets& game);

}  // namespace content
