/*
 * Restarts the particle burst at each enable and gives the object back to the scene in the first
 * update that finds it finished.
 */
#include "Scripts/Hacklands/HitEffect.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Links.h"
#include "platform/scene/Scene.h"

namespace Hacklands {

void HitEffect::OnEnable() { _particles->Play(); }

void HitEffect::OnUpdate() {
  if (!_particles->IsAlive()) GetScene().Park(Object());
}

void HitEffect::DeclareLinks(platform::scene::Links& links) const { links.Required("_particles", _particles); }

}  // namespace Hacklands
