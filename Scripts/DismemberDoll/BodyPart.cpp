/*
 * Runs one body part through a flight: Activate requests the move from READY to ACTIVE, a slice
 * leads to SLICED, leaving the view leads to OFF_SCREEN, and ResetPart returns it to READY. Border
 * and detach events only set flags, which OnUpdate acts on later, while a slice or floor hit is
 * reported at once. Being sliced does not pop the part: Pop is a separate call, made by the doll,
 * and uses the direction the slice stored.
 */
#include "Scripts/DismemberDoll/BodyPart.h"

#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/DismemberDoll/CutParts.h"
#include "Scripts/DismemberDoll/PopPart.h"
#include "Scripts/DismemberDoll/Sliceable.h"
#include "Scripts/MaterialTools/MaterialBlinker.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "Scripts/Slice/SliceSegment.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::DismemberDoll {

namespace {
// Where gore pieces fly when a part pops.
const platform::core::Vec3 kCutPartsDirection(-0.3f, 1, 0);
}  // namespace

void BodyPart::OnFirstFrame() { Hook(); }

void BodyPart::Hook() {
  // A second call must not subscribe again, or each event would be handled twice.
  if (!_subscriptions.empty()) return;
  // Five is the most that can be added: one for slices, two from the pop part and two from the
  // border trigger.
  _subscriptions.reserve(5);
  if (_sliceTrigger) _subscriptions.push_back(_sliceTrigger->OnSliced.Subscribe<&BodyPart::SlicedHandler>(this));
  if (_popPart) {
    _subscriptions.push_back(_popPart->OnFakeBonesApplied.Subscribe<&BodyPart::FakeBonesAppliedHandler>(this));
    _subscriptions.push_back(_popPart->OnDetached.Subscribe<&BodyPart::DetachedHandler>(this));
  }
  if (_offScreenTrigger) {
    _subscriptions.push_back(_offScreenTrigger->OnEnter.Subscribe<&BodyPart::OffScreenHandler>(this));
    _subscriptions.push_back(_offScreenTrigger->OnExit.Subscribe<&BodyPart::OnScreenHandler>(this));
  }
}

void BodyPart::OnUpdate() {
  switch (_state) {
    case STATE::READY:
      if (_activate) {
        _activate = false;
        _state = STATE::ACTIVE;
      }
      break;
    case STATE::ACTIVE:
      if (_offScreen) {
        _offScreen = false;
        // The state changes after the call, so subscribers still read ACTIVE here.
        OnOffScreen.Invoke(*this);
        _state = STATE::OFF_SCREEN;
      }
      // Tested even if the part has just gone off screen in this same update, so a detachment seen
      // together with it still starts the bleeding. A flag raised while SLICED has no effect and
      // is cleared by ResetPart.
      if (_detached) {
        _detached = false;
        if (DataAssets::OnOrAbsent(_bloodShown)) StartParticles(true);
      }
      break;
    case STATE::SLICED:
    case STATE::OFF_SCREEN:
      break;
  }
}

void BodyPart::SlicedHandler(const Slicer::SliceSegment& segment) {
  // Parts waiting for launch or already cut ignore slices, so one flight reports at most one; a
  // part that has left the screen can still be cut.
  if (_state != STATE::ACTIVE && _state != STATE::OFF_SCREEN) return;
  _direction = segment.NearEnd - segment.NearStart;
  // With a blinker present the renderer is not hidden here, even when the flashes setting
  // suppresses the blink; HideOnSlice matters only without one.
  if (_blinker) {
    if (DataAssets::OnOrAbsent(_flashes)) _blinker->Blink();
  } else if (HideOnSlice && _popPart)
    _popPart->DisableRenderer();
  if (_sliceTrigger && _sliceTrigger->SliceCollider) _sliceTrigger->SliceCollider->SetEnabled(false);
  // Set before notifying, so subscribers see SLICED and a slice arriving from inside the callback
  // is ignored.
  _state = STATE::SLICED;
  OnSliced.Invoke(*this);
}

void BodyPart::OffScreenHandler(platform::physics::Collider& other) {
  const int layer = other.Object().Layer();
  // Touching the border counts as leaving only after an earlier exit from it has set _onScreen. A
  // part launched from outside enters the border, exits it into view, and only its next entry
  // marks it off screen.
  if (platform::physics::InMask(_onOffScreenLayers, layer) && _onScreen) _offScreen = true;
  if (platform::physics::InMask(_floorLayers, layer)) OnFloorHit.Invoke(*this);
  // The three layer tests are independent, so one collider may match several. A contact slice has
  // no stroke, so its direction comes from a default segment.
  if (platform::physics::InMask(_sliceLayers, layer)) SlicedHandler(Slicer::SliceSegment{});
}

// Only a part in flight comes into view: exits that arrive while it waits for
// its launch (the reset parks it out of the triggers it ended its last flight
// in) would otherwise end the next flight at its first border.
void BodyPart::OnScreenHandler(platform::physics::Collider& other) {
  if (_state == STATE::READY) return;
  if (platform::physics::InMask(_onOffScreenLayers, other.Object().Layer())) _onScreen = true;
}

void BodyPart::FakeBonesAppliedHandler(SkinnedMeshBoneCutter::RendererBonePart& bonePart) {
  OnFakeBonesApplied.Invoke(bonePart);
}

// Needs both _popPart and _sliceTrigger; the gore pieces and the burst are optional. A part popped
// without a slice uses the direction of its last slice, or (1, 1, 1) if it was never cut, since
// ResetPart keeps the direction.
void BodyPart::Pop() {
  _popPart->Pop(_direction);
  const platform::scene::Transform& at = _sliceTrigger->GetTransform();
  if (_cutParts) _cutParts->PopParts(kCutPartsDirection, at);
  // Without a green prefab the ordinary burst is used even when Green is set.
  const platform::scene::ObjectTemplate* burst = Green && _hitPrefabGreen ? _hitPrefabGreen : _hitPrefab;
  if (burst && DataAssets::OnOrAbsent(_bloodShown)) GetScene().Reuse(*burst, at.Position(), at.Rotation());
  StartParticles(false);
}

void BodyPart::StartParticles(bool start) {
  for (platform::render::ParticleSystem* system : _particleSystems) {
    if (!system) continue;
    if (start)
      system->Play(false);
    else
      system->Stop(false);
  }
}

// Clears the event flags so that leftovers from the last flight cannot end or bleed the next one,
// and turns the slice collider back on. The part then stays READY until OnUpdate sees an
// activation.
void BodyPart::ResetPart() {
  _onScreen = false;
  _offScreen = false;
  _detached = false;
  if (_sliceTrigger && _sliceTrigger->SliceCollider) _sliceTrigger->SliceCollider->SetEnabled(true);
  if (_cutParts) _cutParts->ResetParts();
  if (_blinker) _blinker->Stop();
  _popPart->ResetPart();
  StartParticles(false);
  _state = STATE::READY;
}

BodyPart::Vec3 BodyPart::GetPos() const { return _sliceTrigger->GetTransform().Position(); }

void BodyPart::EnableGravity(bool enable) {
  if (_popPart) _popPart->EnableGravity(enable);
  if (_cutParts) _cutParts->EnableGravity(enable);
}

void BodyPart::EnableKinematic(bool enable) {
  if (_popPart) _popPart->SetKinematic(enable);
}

// Frees the part and hands it the root body's motion so that it keeps moving with the doll. If
// either is missing nothing changes, and the part keeps its kinematic setting.
void BodyPart::DisableKinematic(platform::physics::RigidBody* rootBody) {
  if (!_popPart || !rootBody) return;
  _popPart->SetKinematic(false);
  _popPart->SetDrag(4);
  _popPart->SetVelocity(rootBody->Velocity(), rootBody->AngularVelocity());
}

}  // namespace Quendrix::DismemberDoll
