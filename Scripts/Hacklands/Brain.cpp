/*
 * Runs a thrown brain from launch to hit. OnFlightStart sets the end of a grace period,
 * ReadyForPlay holds play back until then, and OnHit counts the brain and raises an event asking
 * for extra time.
 */
#include "Scripts/Hacklands/Brain.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void Brain::SetMaterial(platform::render::Material* material) { _renderer->SetSharedMaterial(material); }

bool Brain::StartTurn(float& degrees) {
  // Tilts the brain at most 35 degrees to either side.
  degrees = platform::core::Random::Shared().Range(-35.0f, 35.0f);
  return true;
}

void Brain::OnFlightStart() { _timeToContinue = float(GetEngine().Time().GameTime()) + kGraceTime; }

bool Brain::ReadyForPlay() {
  // A flight started at 12.0 s is held back up to and including 12.5 s.
  if (float(GetEngine().Time().GameTime()) <= _timeToContinue) return false;
  // Drops hits noted during the grace period, so they do not count once play begins.
  _floorHit = false;
  _hit = false;
  return true;
}

void Brain::OnHit() {
  _brainStat->Increase();
  // Starting afresh keeps values of the previous hit out of the fields not set below.
  _event = ScoreEvent{};
  _event.IsTimeExtension = true;
  _event.Score = kExtraSeconds;
  _event.Pos = GetTransform().Position();
  _hitEvent->Raise(platform::scene::Object::From(&_event));
  ShowHit();
}

void Brain::DeclareLinks(platform::scene::Links& links) const {
  FlyingProp::DeclareLinks(links);
  links.Required("_hitEvent", _hitEvent);
  links.Required("_renderer", _renderer);
  links.Required("_brainStat", _brainStat);
}

}  // namespace Hacklands
