/*
 * Counts slow motion down in a shared variable and switches the global time scale with it, back to
 * 1 on every stop.
 */
#include "Scripts/Hacklands/PowerUp/SloMoPowerUp.h"

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"

namespace Hacklands {

using Quendrix::Core::TheTime;

void SloMoPowerUp::Start() {
  _links._sloMoTimeLeft->SetValue(_links._sloMoTime->Value());
  TheTime::SetScale(kScale);
}

void SloMoPowerUp::Stop() {
  _links._sloMoTimeLeft->SetValue(0);
  TheTime::SetScale(1);
}

bool SloMoPowerUp::Running() const { return _links._sloMoTimeLeft->Value() > 0; }

void SloMoPowerUp::Update() {
  if (!Running()) return;
  // Unscaled time, because scaled time would double the duration. The cast drops fractions: 16.7
  // ms counts as 16.
  _links._sloMoTimeLeft->SetValue(_links._sloMoTimeLeft->Value() - int(TheTime::UnscaledDeltaTime() * 1000));
  if (!Running()) Stop();
}

}  // namespace Hacklands
