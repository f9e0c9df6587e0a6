#pragma once
// The main menu's leaderboard screen: an opaque panel over the menus with,
// for each mode's board, the board's best entries and the player's own best
// games, and a close button.

namespace platform::scene {
class Scene;
}
namespace Hacklands {
class Leaderboards;
class LeaderboardsScreen;
}  // namespace Hacklands

namespace content {

struct MenuSetup;

Hacklands::LeaderboardsScreen& BuildLeaderboardsScreen(platform::scene::Scene& scene, const MenuSetup& setup,
                                                       Hacklands::Leaderboards* boards);

}  // namespace content
