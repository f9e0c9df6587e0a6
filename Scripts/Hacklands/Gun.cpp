#include "Scripts/Hacklands/Gun.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Nudge.h"
#include "Scripts/Slice/SlicePlane.h"
#include "Scripts/SpriteAnimation.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace Hacklands {

bool Gun::Tapped() {
  platform::input::Input* input = _eventSystem ? _eventSystem : GetEngine().Get<platform::input::Input>();
  if (!input) return false;
  if (input->GetMouseButtonDown(platform::input::kMouseLeft))
    return !input->IsPointerOverUI(platform::input::kMousePointerId);
  if (input->TouchCount() > 0) {
    const platform::input::Touch& first = input->GetTouch(0);
    return first.phase == platform::input::TouchPhase::Began && !input->IsPointerOverUI(first.fingerId);
  }
  return false;
}

void Gun::OnAfterUpdate() {
  if (Tapped()) {
    if (_bulletsLeft->Value() < 1) return;
    if (_crossHair) _crossHair->GetTransform().SetPosition(_slicePlane->HeadPos());
    if (_collider) _collider->SetEnabled(true);
    _bulletsLeft->SetValue(_bulletsLeft->Value() - 1);
    _framesColliderActive = kColliderFrames;
    if (Quendrix::DataAssets::OnOrAbsent(_flashes)) {
      for (Nudge* nudge : {_nudge, _barrelNudge})
        if (nudge) nudge->Push({0, 0, -1}, 0.5f, 1);
      if (_muzzleFlash) _muzzleFlash->StartAnimation();
    }
    if (_shootSound) _shootSound->Play();
    return;
  }
  if (_framesColliderActive <= 0) {
    if (_collider && _collider->Enabled()) _collider->SetEnabled(false);
  } else {
    --_framesColliderActive;
  }
}

}  // namespace Hacklands
