/*
 * Fits the in-game bar to the mode being played: each time the menu is shown, flags of the current
 * mode switch its four parts on or off.
 */
#include "Scripts/Hacklands/Menus/GameMenu.h"

#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Hacklands {

void GameMenu::ShowCallback(bool show) {
  // With no mode linked or none set, the parts keep whatever state they had; hiding the menu
  // leaves them alone too.
  if (!show || !_currentGamemode || !_currentGamemode->Reference) return;
  const GameMode& mode = *_currentGamemode->Reference;
  _timeLeft->SetActive(mode.UseTimeLimit);
  _score->SetActive(mode.KeepScore);
  _multiplier->SetActive(mode.KeepScore);
  _powerUpButtons->SetActive(mode.UnlimitedPowerUps);
}

void GameMenu::DeclareLinks(platform::scene::Links& links) const {
  InstantMenu::DeclareLinks(links);
  links.Optional("_currentGamemode", _currentGamemode);  // menus shown on their own play no mode
  links.Required("_timeLeft", _timeLeft);
  links.Required("_score", _score);
  links.Required("_multiplier", _multiplier);
  links.Required("_powerUpButtons", _powerUpButtons);
}

}  // namespace Hacklands
