/*
 * Dresses a flying prop as the bonus it is launched with. Setup copies icon, effect and event out
 * of the launch data, and OnHit later raises that event and shows the effect, so Setup has to come
 * before the hit.
 */
#include "Scripts/Hacklands/BonusItems/BonusSliceable.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/LaunchEvent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Links.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

platform::render::Renderer* BonusSliceable::Look() const { return _renderer; }

void BonusSliceable::Setup(const LaunchEvent& launchEvent) {
  const BonusItem* item = launchEvent.Data.As<BonusItem>();
  if (!item) return;
  _renderer->SetSprite(item->Icon);
  _hitPrefab = item->HitPrefab;
  // Overwritten even with null, so a bonus without an event does not raise the one from the
  // previous launch.
  _hitEvent = item->HitEvent;
}

void BonusSliceable::OnHit() {
  if (_hitEvent) _hitEvent->Raise();
  ShowHit();
}

void BonusSliceable::DeclareLinks(platform::scene::Links& links) const {
  FlyingProp::DeclareLinks(links);
  links.Required("_renderer", _renderer);
  // (_hitEvent is no link either: it comes with each launch's item, which may have none.)
}

}  // namespace Hacklands
