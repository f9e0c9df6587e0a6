#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"

#include <utility>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Cleaver.h"
#include "Scripts/Hacklands/Gun.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Hacklands {

using Quendrix::Core::TheTime;

void PowerUpManager::OnFirstFrame() {
  if (!_scannerSubscriptions.empty()) return;
  _scannerSubscriptions.reserve(_sliceScanners.size());
  for (auto* scanner : _sliceScanners)
    if (scanner) _scannerSubscriptions.push_back(scanner->OnSliced.Subscribe<&PowerUpManager::SliceHandler>(this));
}

void PowerUpManager::Announce(Quendrix::DataAssets::TextItem* text) {
  if (_messages) _messages->ShowMessage(text);
  if (_activatePowerUpSound) _activatePowerUpSound->Play();
}

void PowerUpManager::StartCleaver() {
  Announce(_cleaverText);
  _cleaverHealth->SetValue(kCleaverHealth);
  _sliceWithRadius->SetValue(true);
  _sliceRadius->SetValue(_defaultSliceRadius->Value() * kCleaverRadiusFactor);
}

void PowerUpManager::StartSloMo() {
  Announce(_sloMoText);
  _sloMoTimeLeft->SetValue(_sloMoTime->Value());
  TheTime::SetScale(kSloMoScale);
}

void PowerUpManager::StartGun() {
  Announce(_gunText);
  _bulletsLeft->SetValue(_bullets->Value());
  _gun->Object().SetActive(true);
}

void PowerUpManager::StopCleaver() {
  _cleaverHealth->SetValue(0);
  _sliceWithRadius->SetValue(false);
  _sliceRadius->SetValue(_defaultSliceRadius->Value());
  _cleaver->HideCleaver();
}

void PowerUpManager::StopSloMo() {
  _sloMoTimeLeft->SetValue(0);
  TheTime::SetScale(1);
}

void PowerUpManager::StopGun() {
  _bulletsLeft->SetValue(0);
  _gun->Object().SetActive(false);
}

void PowerUpManager::ResetPowerUps() {
  StopGun();
  StopSloMo();
  StopCleaver();
}

void PowerUpManager::UpdatePowerUps() {
  UpdateCleaver();
  UpdateSloMo();
  UpdateGun();
}

void PowerUpManager::UpdateCleaver() {
  // Cleared also while no cleaver runs: slices made without one never wear the next.
  const bool degrade = std::exchange(_degradeCleaver, false);
  if (_cleaverHealth->Value() <= 0) return;
  if (degrade) _cleaverHealth->SetValue(_cleaverHealth->Value() - 1);
  if (_cleaverHealth->Value() <= 0) {
    StopCleaver();
  } else {
    _cleaver->UpdateCleaver();
  }
}

void PowerUpManager::UpdateSloMo() {
  if (_sloMoTimeLeft->Value() <= 0) return;
  _sloMoTimeLeft->SetValue(_sloMoTimeLeft->Value() - int(TheTime::UnscaledDeltaTime() * 1000));
  if (_sloMoTimeLeft->Value() <= 0) StopSloMo();
}

void PowerUpManager::UpdateGun() {
  if (_bulletsLeft->Value() <= 0) StopGun();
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
