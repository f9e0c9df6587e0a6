#pragma once
#include "platform/scene/SceneComponent.h"

namespace platform::input {
class Input;
}
namespace platform::physics {
class Collider;
}
namespace platform::scene {
class SceneObject;
}
namespace Quendrix::Animation {
class SpriteAnimation;
}
namespace Quendrix::DataAssets {
class AudioEvent;
class PrefsToggle;
}  // namespace Quendrix::DataAssets
namespace Quendrix::Slicer {
class SlicePlane;
}
namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

class Nudge;

// The gun power-up: each tap that is not on a menu spends a bullet, puts the
// crosshair under the finger and enables the shot collider, which cuts the
// body parts it touches, for the shot frame and the two after it. The gun
// kicks back and flashes at each shot unless the flashes setting is off.
class Gun : public platform::scene::SceneComponent {
 public:
  static constexpr int kColliderFrames = 2;

  // Tells whether the pointer is over a UI element; the engine's input when not authored.
  platform::input::Input* _eventSystem = nullptr;
  platform::physics::Collider* _collider = nullptr;
  Quendrix::Slicer::SlicePlane* _slicePlane = nullptr;
  Quendrix::Variables::IntVariable* _bulletsLeft = nullptr;
  platform::scene::SceneObject* _crossHair = nullptr;
  Nudge* _nudge = nullptr;
  Nudge* _barrelNudge = nullptr;
  Quendrix::Animation::SpriteAnimation* _muzzleFlash = nullptr;
  Quendrix::DataAssets::AudioEvent* _shootSound = nullptr;
  // Authored, may be absent (flashes shown).
  Quendrix::DataAssets::PrefsToggle* _flashes = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void OnAfterUpdate() override;

 private:
  // The primary pointer went down in this frame away from the UI.
  bool Tapped();

  int _framesColliderActive = 0;
};

}  // namespace Hacklands
