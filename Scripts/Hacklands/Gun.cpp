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
#include "platform/scene/Links.h"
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
    _crossHair->GetTransform().SetPosition(_slicePlane->HeadPos());
    _collider->SetEnabled(true);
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
    if (_collider->Enabled()) _collider->SetEnabled(false);
  } else {
    --_framesColliderActive;
  }
}

void Gun::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_collider", _collider);
  links.Required("_slicePlane", _slicePlane);
  links.Required("_bulletsLeft", _bulletsLeft);
  links.Required("_crossHair", _crossHair);
  // Without its own event system the gun asks the engine's input whether a tap is over the UI.
  // The rest only tells the player of a shot: a gun drawn as one picture has no barrel of its
  // own to kick back and no muzzle flash.
  links.Optional("_eventSystem", _eventSystem);
  links.Optional("_nudge", _nudge);
  links.Optional("_barrelNudge", _barrelNudge);
  links.Optional("_muzzleFlash", _muzzleFlash);
  links.Optional("_shootSound", _shootSound);
  links.Optional("_flashes", _flashes);  // without the player's setting, flashes show
}

}  // namespace Hacklands
