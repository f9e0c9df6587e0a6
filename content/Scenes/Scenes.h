#pragma once
// Registers the four scenes of the game on the engine: splash 0, main menu
// 1, game 2 and loading 3, each built from the run-wide content.

namespace platform::scene {
class Engine;
}

namespace content {

class GameAssets;
struct GameSettings;

void RegisterScenes(platform::scene::Engine& engine, GameAssets& game, const GameSettings& settings);

}  // namespace content
