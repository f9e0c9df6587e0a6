/*
 * Fills a panel of labels when the leaderboard service has a pending screen request, and again
 * while open when the online lists have changed. Each update handles a close first, then new
 * online lists, then a new request. Fill goes board by board and takes the ranking from the server
 * through FillOnline, or from the service's own scores when the server has sent none; the player's
 * best games come from the service in both cases.
 */
#include "Scripts/Hacklands/LeaderboardsScreen.h"

#include <ctime>
#include <string>

#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/Leaderboards.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/social/LeaderboardService.h"
#include "platform/social/OnlineBoards.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

void LeaderboardsScreen::OnCreate() {
  if (_panel) _panel->SetActive(false);
}

void LeaderboardsScreen::OnUpdate() {
  auto* service = GetEngine().Get<platform::social::LeaderboardService>();
  if (_close) {
    // Handled before the request check, so a request pending in the same frame opens the panel
    // again.
    _close = false;
    _open = false;
    if (_panel) _panel->SetActive(false);
  }
  auto* online = GetEngine().Get<platform::social::OnlineBoards>();
  if (_open && online && online->Version() != _onlineVersion) Fill();  // the server's lists came
  if (!service || !service->ScreenRequested()) return;
  service->ClearScreenRequest();
  if (online && _boards) {
    // Fill below does not wait for the answers; the version check above picks them up in a later
    // update.
    for (const std::string& id : _boards->_iosLeaderboardID) online->Refresh(id);
  }
  Fill();
  _open = true;
  if (_panel) _panel->SetActive(true);
}

std::string LeaderboardsScreen::DayOf(int64_t unixMillis) {
  const std::time_t when = std::time_t(unixMillis / 1000);
  std::tm local{};
  // Ten characters and the terminator fit in 16; if the conversion fails, the text stays empty.
  char day[16] = "";
  if (localtime_r(&when, &local)) std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

std::string LeaderboardsScreen::Duration(int64_t seconds) {
  // 65 seconds leave "5", one digit, so the zero is added: "1:05". 600 seconds give "10:00".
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
    // A board without an identifier still gets its rows written, with dashes in place of scores.
    const bool known = _boards && board < _boards->_iosLeaderboardID.size();
    const std::string id = known ? _boards->_iosLeaderboardID[board] : std::string();
    const bool online = known && FillOnline(board, id);
    if (auto* source = board < _source.size() ? _source[board] : nullptr) {
      source->Text = online ? _onlineText : _localText;
      source->Refresh();
    }
    const auto best = known && !online ? service->Best(id, kRows) : std::vector<platform::social::ScoreEntry>{};
    // Skipped when online, since FillOnline has already written these labels.
    for (size_t row = 0; !online && row < _rows[board].size(); ++row)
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

// The server's best players, and the player's own rank in the last row when
// it is below them.
bool LeaderboardsScreen::FillOnline(size_t board, const std::string& id) {
  auto* online = GetEngine().Get<platform::social::OnlineBoards>();
  const auto fetched = online ? online->Board(id) : std::nullopt;
  // No label has been touched yet, so the caller can fill the rows with local scores.
  if (!fetched) return false;
  _onlineVersion = online->Version();
  const auto line = [](const platform::social::OnlineEntry& e) {
    return std::to_string(e.rank) + ".  " + e.name + "  " + std::to_string(e.score);
  };
  const size_t rows = _rows[board].size();
  // Ranks are compared with the row count: with 5 rows, rank 5 fits in the list, while rank 6
  // takes over the last row.
  const bool mineBelow = fetched->mine && size_t(fetched->mine->rank) > rows;
  for (size_t row = 0; row < rows; ++row) {
    std::string text = row < fetched->top.size() ? line(fetched->top[row]) : std::to_string(row + 1) + ".  -";
    if (mineBelow && row + 1 == rows) text = line(*fetched->mine);
    if (auto* label = _rows[board][row]) label->SetText(text);
  }
  return true;
}

}  // namespace Hacklands
