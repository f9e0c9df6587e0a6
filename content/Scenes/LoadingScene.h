#pragma once
// Scene 3: the loading scene that carries every move between the others; a
// dark screen with the localized "loading" line while the next scene comes.

namespace platform::scene {
class Scene;
}

namespace content {

class GameAssets;

void BuildLoadingScene(platform::scene::Scene& scene, GameAssets& game);

}  // namespace content
