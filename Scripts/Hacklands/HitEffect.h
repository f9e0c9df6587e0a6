#pragma once
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class ParticleSystem;
}

namespace Hacklands {

// A burst shown where a prop is hit, made to be reused (Scene::Reuse): it
// plays from the start each time it is enabled and parks its object once
// its particles have run out, so hits allocate nothing once warm.
class HitEffect : public platform::scene::SceneComponent {
 public:
  platform::render::ParticleSystem* _particles = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void OnEnable() override;
  void OnUpdate() override;
};

}  // namespace Hacklands
