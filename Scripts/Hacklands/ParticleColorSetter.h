#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace platform::render
namespace Quendrix::DataAssets {
class PrefsToggle;
}

namespace Hacklands {

// Gives a doll's blood particle systems the red or green of the blood
// setting, and its wound caps the red, green or (with blood hidden) bloodless
// look. Refreshed on each reset, so a setting changed between two flights
// shows on the next one and a frame never pays for it.
class ParticleColorSetter : public platform::scene::SceneComponent {
 public:
  void Refresh();

  platform::core::Rgba _red{0.55f, 0.02f, 0.02f, 1};
  platform::core::Rgba _green{0.25f, 0.6f, 0.05f, 1};
  std::vector<platform::render::ParticleSystem*> _particles;
  std::vector<platform::render::Renderer*> _woundCaps;
  platform::render::Material* _woundRed = nullptr;
  platform::render::Material* _woundGreen = nullptr;
  platform::render::Material* _woundBloodless = nullptr;
  Quendrix::DataAssets::PrefsToggle* _bloodShown = nullptr;  // absent: shown
};

}  // namespace Hacklands
