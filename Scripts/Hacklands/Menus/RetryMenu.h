#pragma once
#include "Scripts/Hacklands/Menus/InstantMenu.h"

namespace Quendrix::Variables {
class BoolVariable;
}
namespace platform::scene {
class SceneObject;
}

namespace Hacklands {

// Offers another game or the way back to the main menu after a game over;
// its buttons call the game controller. It shows the score and the best
// (labels that follow their variables) and, when the game beat the best,
// its "new best" sign.
class RetryMenu : public InstantMenu {
 public:
  // Authored; either may be absent.
  Quendrix::Variables::BoolVariable* _newHighScore = nullptr;
  platform::scene::SceneObject* _newBest = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

 protected:
  void ShowCallback(bool show) override;
};

}  // namespace Hacklands
