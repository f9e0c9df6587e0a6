#include "Scripts/Hacklands/HitEffect.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace Hacklands {

void HitEffect::OnEnable() {
  if (_particles) _particles->Play();
}

void HitEffect::OnUpdate() {
  if (!_particles || !_particles->IsAlive()) GetScene().Park(Object());
}

}  // namespace Hacklands
