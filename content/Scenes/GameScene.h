#pragma once
// Scene 2: the game. The play field of the rules (launchers, pools, score,
// waves) under a portrait camera at (0, 0, -10) looking along +Z, the slicers
// (the mouse and two fingers), the in-game menus, and the game controller
// with the listeners that reach it: a zombie off screen unsliced takes a
// life, a sliced bonus item starts its power-up.

namespace platform::scene {
class Scene;
}

namespace content {

class GameAssets;

void BuildGameScene(platform::scene::Scene& scene, GameAssets& game);

}  // namespace content
