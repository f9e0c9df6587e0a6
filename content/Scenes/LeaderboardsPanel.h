#pragma once
// The main menu's leaderboard screen: a panel over the menus with the best
// scores of the classic and the clown board, and a close button.

namespace platform::scene {
class Scene;
}
namespace Hacklands {
class LeaderboardsScreen;
}

namespace content {

class GameAssets;

Hacklands::LeaderboardsScreen& BuildLeaderboardsScreen(platform::scene::Scene& scene, GameAssets& game);

}  // namespace content
