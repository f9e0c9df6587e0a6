#pragma once
// The in-game leaderboard screen: when the leaderboard service is asked to
// show its screen, lists for every board (one per game mode) the best entries
// of the board and the player's own best games (score, day, time played and
// cuts), and stays up until its close button is pressed. With an online
// board server the entries are the server's (the best players everywhere,
// and the player's own rank), refreshed when the screen opens and shown as
// they come; until then, and without a server, they are this device's. A
// line under each board's name says which.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class SceneObject;
}
namespace Quendrix::DataAssets {
class TextItem;
}
namespace Quendrix::UI {
class TmpTextSetter;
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
  // Under each board's name: where its entries come from, in one of two texts.
  std::vector<Quendrix::UI::TmpTextSetter*> _source;
  Quendrix::DataAssets::TextItem* _onlineText = nullptr;
  Quendrix::DataAssets::TextItem* _localText = nullptr;

  void Close() { _close = true; }
  bool IsOpen() const { return _open; }

  // "2026-03-14" in local time; "m:ss" for a duration.
  static std::string DayOf(int64_t unixMillis);
  static std::string Duration(int64_t seconds);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Fill();
  // The board's entries from the server, when it has sent them; false otherwise.
  bool FillOnline(size_t board, const std::string& id);

  bool _open = false;
  uint64_t _onlineVersion = 0;  // the online lists last shown
  bool _close = false;
};

}  // namespace Hacklands
