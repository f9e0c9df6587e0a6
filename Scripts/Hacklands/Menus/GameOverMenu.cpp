#include "Scripts/Hacklands/Menus/GameOverMenu.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"

namespace Hacklands {

void GameOverMenu::ShowCallback(bool show) {
  if (show && _gameOverSound) _gameOverSound->Play();
}

}  // namespace Hacklands
