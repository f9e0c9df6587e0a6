#include "Scripts/Hacklands/LeaderboardsScreen.h"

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

// Runs only when the screen opens, so building the row texts here costs nothing per frame.
void LeaderboardsScreen::Fill() {
  auto* service = GetEngine().Get<platform::social::LeaderboardService>();
  for (int board = 0; board < 2; ++board) {
    const bool known = _boards && size_t(board) < _boards->_iosLeaderboardID.size();
    const auto best = known ? service->Best(_boards->_iosLeaderboardID[size_t(board)], kRows)
                            : std::vector<platform::social::ScoreEntry>{};
    for (size_t row = 0; row < _rows[board].size(); ++row) {
      platform::ui::TextLabel* label = _rows[board][row];
      if (!label) continue;
      label->SetText(row < best.size() ? std::to_string(row + 1) + ".  " + std::to_string(best[row].score)
                                       : std::to_string(row + 1) + ".  -");
    }
  }
}

}  // namespace Hacklands
