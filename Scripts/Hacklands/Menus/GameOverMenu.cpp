/*
 * Plays the linked sound each time the menu is shown; hiding it is silent, and a missing sound is
 * skipped.
 */
#include "Scripts/Hacklands/Menus/GameOverMenu.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "platform/scene/Links.h"

namespace Hacklands {

void GameOverMenu::ShowCallback(bool show) {
  if (show && _gameOverSound) _gameOverSound->Play();
}

void GameOverMenu::DeclareLinks(platform::scene::Links& links) const {
  InstantMenu::DeclareLinks(links);
  links.Optional("_gameOverSound", _gameOverSound);  // without one, the game ends silently
}

}  // namespace Hacklands
