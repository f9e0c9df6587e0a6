#include "Scripts/Hacklands/Barrel.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "platform/core/Random.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

bool Barrel::StartTurn(float& degrees) {
  degrees = platform::core::Random::Shared().Range(0.0f, 360.0f);
  return true;
}

void Barrel::OnHit() {
  if (_barrelHitEvent) _barrelHitEvent->Raise();
  if (_hitSound) _hitSound->Play();
  ShowHit();
}

}  // namespace Hacklands
