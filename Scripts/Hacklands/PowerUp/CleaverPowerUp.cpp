/*
 * Keeps the cleaver's state in shared variables: positive health means it runs, and the slice
 * radius and its switch are set at start and put back at stop. A slice only sets a flag, which the
 * next update turns into one point of damage, so three cuts in one frame cost as much as one.
 */
#include "Scripts/Hacklands/PowerUp/CleaverPowerUp.h"

#include <utility>

#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Cleaver.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"

namespace Hacklands {

void CleaverPowerUp::Start() {
  _links._cleaverHealth->SetValue(kHealth);
  _links._sliceWithRadius->SetValue(true);
  // Based on the default, not the current radius, so a restart while running does not enlarge it
  // again: 0.5 gives 2 both times.
  _links._sliceRadius->SetValue(_links._defaultSliceRadius->Value() * kRadiusFactor);
}

void CleaverPowerUp::Stop() {
  _links._cleaverHealth->SetValue(0);
  _links._sliceWithRadius->SetValue(false);
  _links._sliceRadius->SetValue(_links._defaultSliceRadius->Value());
  if (_links._cleaver) _links._cleaver->HideCleaver();
}

bool CleaverPowerUp::Running() const { return _links._cleaverHealth->Value() > 0; }

void CleaverPowerUp::Update() {
  // Cleared also while no cleaver runs: slices made without one never wear the next.
  const bool degrade = std::exchange(_degradeCleaver, false);
  if (!Running()) return;
  if (degrade) _links._cleaverHealth->SetValue(_links._cleaverHealth->Value() - 1);
  // Asked again because the loss above may have taken the last point.
  if (!Running()) {
    Stop();
  } else if (_links._cleaver) {
    _links._cleaver->UpdateCleaver();
  }
}

}  // namespace Hacklands
