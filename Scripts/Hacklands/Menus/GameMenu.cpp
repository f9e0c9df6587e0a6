#include "Scripts/Hacklands/Menus/GameMenu.h"

#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Hacklands {

namespace {

void SetActive(platform::scene::SceneObject* part, bool active) {
  if (part) part->SetActive(active);
}

}  // namespace

void GameMenu::ShowCallback(bool show) {
  if (!show || !_currentGamemode->Reference) return;
  const GameMode& mode = *_currentGamemode->Reference;
  SetActive(_timeLeft, mode.UseTimeLimit);
  SetActive(_score, mode.KeepScore);
  SetActive(_multiplier, mode.KeepScore);
  SetActive(_powerUpButtons, mode.UnlimitedPowerUps);
}

void GameMenu::DeclareLinks(platform::scene::Links& links) const {
  InstantMenu::DeclareLinks(links);
  links.Required("_currentGamemode", _currentGamemode);
  links.Required("_timeLeft", _timeLeft);
  links.Required("_score", _score);
  links.Required("_multiplier", _multiplier);
  links.Required("_powerUpButtons", _powerUpButtons);
}

}  // namespace Hacklands
