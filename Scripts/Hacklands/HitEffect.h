#pragma once
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class ParticleSystem;
}

namespace Hacklands {

// A burst shown where a prop is hit that can be shown again: a prop keeps
// the instance it made at its first hit and replays it at later hits, so
// hits allocate nothing once every prop has been hit once.
class HitEffect : public platform::scene::SceneComponent {
 public:
  platform::render::ParticleSystem* _particles = nullptr;

  // Moves the effect to the pose and plays it again from the start.
  void Replay(const platform::core::Vec3& position, const platform::core::Quat& rotation);
};

}  // namespace Hacklands
