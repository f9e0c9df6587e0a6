/*
 * Gives a flying prop its barrel behaviour: a random starting turn and the response to a hit.
 * OnHit raises the barrel's event, plays the sound if there is one and then shows the hit effect.
 */
#include "Scripts/Hacklands/Barrel.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "platform/core/Random.h"
#include "platform/scene/Links.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

bool Barrel::StartTurn(float& degrees) {
  // Covers the full circle, so a barrel may start at whatever angle.
  degrees = platform::core::Random::Shared().Range(0.0f, 360.0f);
  return true;
}

void Barrel::OnHit() {
  _barrelHitEvent->Raise();
  if (_hitSound) _hitSound->Play();
  ShowHit();
}

void Barrel::DeclareLinks(platform::scene::Links& links) const {
  FlyingProp::DeclareLinks(links);
  links.Required("_barrelHitEvent", _barrelHitEvent);
  links.Required("_renderer", _renderer);
  links.Optional("_hitSound", _hitSound);  // without one a barrel is hit silently
}

}  // namespace Hacklands
