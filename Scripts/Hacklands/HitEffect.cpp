#include "Scripts/Hacklands/HitEffect.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void HitEffect::Replay(const platform::core::Vec3& position, const platform::core::Quat& rotation) {
  GetTransform().SetPositionAndRotation(position, rotation);
  if (_particles) _particles->Play();
}

}  // namespace Hacklands
