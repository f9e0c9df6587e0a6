/*
 * Gathers the events of a doll's body parts into counts, a queue of pops and events of its own. A
 * slice is counted, queued and passed on at once, but the part pops only when OnUpdate next
 * empties the queue. The counts answer the questions about the doll's state and hold for one
 * launch, until ResetDoll zeroes them.
 */
#include "Scripts/DismemberDoll/Doll.h"

#include <algorithm>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/DollResetter.h"
#include "Scripts/DismemberDoll/DollRigidBodies.h"
#include "Scripts/Hacklands/ParticleColorSetter.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::DismemberDoll {

void Doll::OnFirstFrame() { Init(); }

void Doll::Init() {
  // Room for every part popping twice between two updates, so queueing never allocates.
  _popRequest.reserve(std::max<size_t>(8, _parts.size() * 2));
  // Subscribes once, to the parts listed at that moment; four events for each part.
  if (_partSubscriptions.empty()) {
    _partSubscriptions.reserve(_parts.size() * 4);
    for (BodyPart* part : _parts) {
      _partSubscriptions.push_back(part->OnSliced.Subscribe<&Doll::SlicedHandler>(this));
      _partSubscriptions.push_back(part->OnOffScreen.Subscribe<&Doll::OffScreenHandler>(this));
      _partSubscriptions.push_back(part->OnFloorHit.Subscribe<&Doll::FloorHitHandler>(this));
      _partSubscriptions.push_back(part->OnFakeBonesApplied.Subscribe<&Doll::FakeBonesAppliedHandler>(this));
    }
  }
  if (_boneModel) _boneModel->Init();
}

void Doll::OnUpdate() {
  // Once AddTorque has set the flag, the impulse is applied on every update until ResetDoll.
  if (_spin && _rootBody) _rootBody->AddTorque(_torque, platform::physics::ForceMode::Impulse);
  HandlePopRequest();
}

void Doll::HandlePopRequest() {
  // The count is taken first, so a pop queued while another runs waits for the next update: with
  // two queued and a third added meanwhile, two are popped and erased and one remains. Indexing
  // keeps working if the queue grows and moves.
  const size_t n = _popRequest.size();
  for (size_t i = 0; i < n; ++i) _popRequest[i]->Pop();
  _popRequest.erase(_popRequest.begin(), _popRequest.begin() + long(n));
}

void Doll::SlicedHandler(BodyPart& part) {
  // Counted before OnSlice, so a subscriber asking IsHeadShot finds a count of 1 for the first
  // cut.
  ++_partsSliced;
  _popRequest.push_back(&part);
  OnSlice.Invoke(part);
}

void Doll::OffScreenHandler(BodyPart& part) {
  ++_partsOffscreen;
  OnOffScreen.Invoke(part);
  // Raised once: only the part that brings the count up to the part count meets it exactly.
  if (_offScreen && _partsSliced == 0 && _partsOffscreen == PartCount()) _offScreen->Raise();
}

void Doll::FloorHitHandler(BodyPart& part) { OnFloorHit.Invoke(part); }

void Doll::FakeBonesAppliedHandler(SkinnedMeshBoneCutter::RendererBonePart& boneSet) {
  if (_boneModel) _boneModel->RemoveBones(boneSet.Renderer);
}

void Doll::ResetDoll() {
  _partsOffscreen = 0;
  _partsSliced = 0;
  _spin = false;
  EnableKinematic(true);
  if (_resetter) _resetter->ResetDoll();
  // Cleared after the resetter has run, so that pops queued before or during the reset do not
  // carry over into the next launch.
  _popRequest.clear();
  if (_colorSetter) _colorSetter->Refresh();
}

void Doll::Activate() {
  for (BodyPart* part : _parts) part->Activate();
}

void Doll::EnableKinematic(bool enable) {
  // Parts switch their own physics pieces; the rogue bodies are listed separately and switched
  // directly.
  for (BodyPart* part : _parts) part->EnableKinematic(enable);
  for (RigidBody* body : _rogueBodies) body->SetKinematic(enable);
}

void Doll::EnableGravity(bool enable) {
  for (BodyPart* part : _parts) part->EnableGravity(enable);
  for (RigidBody* body : _rogueBodies) body->SetUseGravity(enable);
}

void Doll::TransferMomentum(const RigidBody* body) {
  if (_rigidBodies) _rigidBodies->TransferMomentum(body);
}

// Null is ignored, but a part already queued is added again and pops twice.
void Doll::Pop(BodyPart* part) {
  if (part) _popRequest.push_back(part);
}

void Doll::Pop(int index) {
  if (index >= 0 && index < PartCount()) Pop(_parts[size_t(index)]);
}

// With no parts this is true at once, as are the next two tests.
bool Doll::IsOffScreenAndUnSliced() const { return _partsSliced == 0 && _partsOffscreen >= PartCount(); }

// Each part may be accounted for either way: of 10 parts, 6 sliced and 4 off screen are enough.
bool Doll::IsOffScreen() const { return _partsOffscreen + _partsSliced >= PartCount(); }

bool Doll::AllPartsSliced() const { return _partsSliced >= PartCount(); }

// Holds only until a second part is cut, because the count must be exactly 1.
bool Doll::IsHeadShot(const BodyPart* bodyPart) const { return _partsSliced == 1 && bodyPart == _head; }

void Doll::GetParts() {
  // Emptied first so that running the command again does not list parts twice.
  _parts.clear();
  Object().GetComponentsInChildren(_parts, true);
}

}  // namespace Quendrix::DismemberDoll
