#pragma once
#include "Scripts/Hacklands/Menus/InstantMenu.h"

namespace Hacklands {

class GameModeReference;

// The in-game bar. When shown it displays only what the current mode uses:
// the time left in a timed mode, score and multiplier when the mode keeps
// score, the power-up buttons when power-ups are unlimited.
class GameMenu : public InstantMenu {
 public:
  // Authored: the mode and the parts shown or hidden by it.
  GameModeReference* _currentGamemode = nullptr;
  SceneObject* _timeLeft = nullptr;
  SceneObject* _score = nullptr;
  SceneObject* _multiplier = nullptr;
  SceneObject* _powerUpButtons = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

 protected:
  void ShowCallback(bool show) override;
};

}  // namespace Hacklands
