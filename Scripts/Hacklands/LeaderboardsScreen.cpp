#include "Scripts/Hacklands/LeaderboardsScreen.h"

#include <ctime>
#include <string>

#include "Scripts/Hacklands/Leaderboards.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/social/LeaderboardService.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

void LeaderboardsScreen::OnCreate() {
  if (_panel) _panel->SetActive(false);
}

void LeaderboardsScreen::OnUpdate() {
  auto* service = GetEngine().Get<platform::social::LeaderboardService>();
  if (_close) {
    _close = false;
    _open = false;
    if (_panel) _panel->SetActive(false);
  }
  if (!service || !service->ScreenRequested()) return;
  service->ClearScreenRequest();
  Fill();
  _open = true;
  if (_panel) _panel->SetActive(true);
}

std::string LeaderboardsScreen::DayOf(int64_t unixMillis) {
  const std::time_t when = std::time_t(unixMillis / 1000);
  std::tm local{};
  char day[16] = "";
  if (localtime_r(&when, &local)) std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

std::string LeaderboardsScreen::Duration(int64_t seconds) {
  const std::string s = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + (s.size() < 2 ? ":0" : ":") + s;
}

// Runs only when the screen opens, so building the row texts here costs nothing per frame.
void LeaderboardsScreen::Fill() {
  auto* service = GetEngine().Get<platform::social::LeaderboardService>();
  const auto set = [](platform::ui::TextLabel* label, const std::string& text) {
    if (label) label->SetText(text);
  };
  for (size_t board = 0; board < _rows.size() && board < _games.size(); ++board) {
    const bool known = _boards && board < _boards->_iosLeaderboardID.size();
    const std::string id = known ? _boards->_iosLeaderboardID[board] : std::string();
    const auto best = known ? service->Best(id, kRows) : std::vector<platform::social::ScoreEntry>{};
    for (size_t row = 0; row < _rows[board].size(); ++row)
      set(_rows[board][row],
          std::to_string(row + 1) + ".  " + (row < best.size() ? std::to_string(best[row].score) : std::string("-")));
    const auto games = known ? service->BestGames(id, kRows) : std::vector<platform::social::GameEntry>{};
    for (size_t row = 0; row < _games[board].size(); ++row) {
      const GameRow& labels = _games[board][row];
      const bool played = row < games.size();
      set(labels.Score, played ? std::to_string(games[row].score) : "-");
      set(labels.Day, played ? DayOf(games[row].unixMillis) : "");
      set(labels.Time, played ? Duration(games[row].seconds) : "");
      set(labels.Cuts, played ? std::to_string(games[row].cuts) : "");
    }
  }
}

}  // namespace Hacklands
