#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class ParticleSystem;
}

namespace Hacklands {

// Gives a doll's blood particle systems the red or green of the blood setting.
class ParticleColorSetter : public platform::scene::SceneComponent {
 public:
  void Refresh();

  platform::core::Rgba _red{0.55f, 0.02f, 0.02f, 1};
  platform::core::Rgba _green{0.25f, 0.6f, 0.05f, 1};
  std::vector<platform::render::ParticleSystem*> _particles;
};

}  // namespace Hacklands
