#pragma once
// The in-game leaderboard screen: when the leaderboard service is asked to
// show its screen, lists the best scores of both boards (classic and clown)
// and stays up until its close button is pressed.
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

  Leaderboards* _boards = nullptr;
  platform::scene::SceneObject* _panel = nullptr;  // shown while open
  // Rows of each board, best first: _rows[0] classic, _rows[1] clown.
  std::vector<platform::ui::TextLabel*> _rows[2];

  void Close() { _close = true; }
  bool IsOpen() const { return _open; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Fill();

  bool _open = false;
  bool _close = false;
};

}  // namespace Hacklands
