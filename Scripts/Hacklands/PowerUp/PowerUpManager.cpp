#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "platform/scene/Links.h"

namespace Hacklands {

void PowerUpManager::OnFirstFrame() {
  if (!_scannerSubscriptions.empty()) return;
  _scannerSubscriptions.reserve(_sliceScanners.size());
  for (auto* scanner : _sliceScanners)
    if (scanner) _scannerSubscriptions.push_back(scanner->OnSliced.Subscribe<&PowerUpManager::SliceHandler>(this));
}

void PowerUpManager::Start(PowerUpId id) {
  Quendrix::DataAssets::TextItem* text = _texts[std::size_t(id)];
  if (_messages && text) _messages->ShowMessage(text);
  if (_activatePowerUpSound) _activatePowerUpSound->Play();
  PowerUp(id).Start();
}

void PowerUpManager::ResetPowerUps() {
  for (int id = kPowerUpCount - 1; id >= 0; --id) Stop(PowerUpId(id));
}

void PowerUpManager::UpdatePowerUps() {
  for (IPowerUp* powerUp : _table) powerUp->Update();
}

void PowerUpManager::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_bulletsLeft", _bulletsLeft);
  links.Required("_bullets", _bullets);
  links.Required("_sloMoTime", _sloMoTime);
  links.Required("_sloMoTimeLeft", _sloMoTimeLeft);
  links.Required("_cleaverHealth", _cleaverHealth);
  links.Required("_sliceWithRadius", _sliceWithRadius);
  links.Required("_defaultSliceRadius", _defaultSliceRadius);
  links.Required("_sliceRadius", _sliceRadius);
  links.Required("_cleaver", _cleaver);
  links.Required("_gun", _gun);
  links.Required("_cleaverText", _cleaverText);
  links.Required("_gunText", _gunText);
  links.Required("_sloMoText", _sloMoText);
  // Power-ups run without announcing themselves on the HUD or aloud.
  links.Optional("_messages", _messages);
  links.Optional("_activatePowerUpSound", _activatePowerUpSound);
}

}  // namespace Hacklands
