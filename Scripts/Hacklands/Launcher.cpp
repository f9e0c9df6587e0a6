/*
 * Serves launch requests oldest first, at most one per update: takes an object from the pool, sets
 * it up and pushes it off near the launch position with random forces.
 */
#include "Scripts/Hacklands/Launcher.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Scripts/Hacklands/ILaunchObject.h"
#include "platform/core/Random.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void Launcher::OnUpdate() {
  const platform::core::Vec3 p = _launchPos->Position();
  if (_launchEvents.empty()) return;
  const LaunchEvent e = _launchEvents.front();
  // Removed before the pool is asked, so a request that gets no launchable object does not hold up
  // those behind it.
  _launchEvents.erase(_launchEvents.begin());
  auto* o = dynamic_cast<ILaunchObject*>(_pool->GetObject());
  if (!o) return;
  o->Setup(e);
  auto& random = platform::core::Random::Shared();
  const float px = random.Range(_minPushX, _maxPushX);
  const float py = random.Range(_minPushY, _maxPushY);
  const float ox = random.Range(_minOffsetX, _maxOffsetX);
  o->Push({p.x + ox, p.y, p.z}, px, py);
  if (_launchSound) _launchSound->Play();
}

void Launcher::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_pool", _pool);
  links.Required("_launchPos", _launchPos);
  links.Optional("_launchSound", _launchSound);  // without one, launches are silent
}

}  // namespace Hacklands
