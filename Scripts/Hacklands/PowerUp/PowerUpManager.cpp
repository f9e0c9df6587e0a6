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
  if (_messages && text) _messages->ShowMessage(text);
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
  if (_gun) _gun->Object().SetActive(true);
}

void PowerUpManager::StopCleaver() {
  _cleaverHealth->SetValue(0);
  _sliceWithRadius->SetValue(false);
  _sliceRadius->SetValue(_defaultSliceRadius->Value());
  if (_cleaver) _cleaver->HideCleaver();
}

void PowerUpManager::StopSloMo() {
  _sloMoTimeLeft->SetValue(0);
  TheTime::SetScale(1);
}

void PowerUpManager::StopGun() {
  _bulletsLeft->SetValue(0);
  if (_gun) _gun->Object().SetActive(false);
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
  } else if (_cleaver) {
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

}  // namespace Hacklands
