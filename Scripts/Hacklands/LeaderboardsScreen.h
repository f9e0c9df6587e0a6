#pragma once
// The in-game leaderboard screen: when the leaderboard service is asked to
// show its screen, lists for every board (one per game mode) the best entries
// of the board and the player's own best games (score, day, time played and
// cuts), and stays up until its close button is pressed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class TextLabel;
}

namespace Hacklands {

class Leaderboards;

class LeaderboardsScreen : public platform::scene::SceneComponent {
 public:
  static constexpr int kRows = 5;

  // The labels of one of the player's games.
  struct GameRow {
    platform::ui::TextLabel* Score = nullptr;
    platform::ui::TextLabel* Day = nullptr;
    platform::ui::TextLabel* Time = nullptr;
    platform::ui::TextLabel* Cuts = nullptr;
  };

  Leaderboards* _boards = nullptr;
  platform::scene::SceneObject* _panel = nullptr;  // shown while open
  // Rows of each board (at its position in the leaderboards' list), best first.
  std::vector<std::vector<platform::ui::TextLabel*>> _rows;
  // The player's best games of each board, best first.
  std::vector<std::vector<GameRow>> _games;

  void Close() { _close = true; }
  bool IsOpen() const { return _open; }

  // "2026-03-14" in local time; "m:ss" for a duration.
  static std::string DayOf(int64_t unixMillis);
  static std::string Duration(int64_t seconds);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Fill();

  bool _open = false;
  bool _close = false;
};

}  // namespace Hacklands
