#pragma once
#include "Scripts/Hacklands/Menus/InstantMenu.h"

namespace Quendrix::DataAssets {
class AudioEvent;
}

namespace Hacklands {

// Shown when a game ends; plays its sound as it appears.
class GameOverMenu : public InstantMenu {
 public:
  // Authored; may be absent.
  Quendrix::DataAssets::AudioEvent* _gameOverSound = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

 protected:
  void ShowCallback(bool show) override;
};

}  // namespace Hacklands
