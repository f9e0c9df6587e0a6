#pragma once
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class RigidBody;
}
namespace Quendrix::DataAssets {
class GameEvent;
}
namespace Quendrix::SkinnedMeshBoneCutter {
class BoneModel;
class RendererBonePart;
}  // namespace Quendrix::SkinnedMeshBoneCutter
namespace Hacklands {
class ParticleColorSetter;
}

namespace Quendrix::DismemberDoll {

class BodyPart;
class DollResetter;
class DollRigidBodies;

// One ragdoll zombie. It hears its body parts, counts slices and parts that
// left the screen, pops sliced parts on its next frame, switches the whole
// ragdoll between carried (kinematic) and free physics, and resets so that
// the same instance can be launched again.
class Doll : public platform::scene::SceneComponent {
 public:
  using RigidBody = platform::physics::RigidBody;

  void OnFirstFrame() override;
  void OnUpdate() override;

  void ResetDoll();
  void Activate();
  void EnableKinematic(bool enable);
  void EnableGravity(bool enable);
  void TransferMomentum(const RigidBody* body);
  // Queues a pop without counting a slice or raising anything.
  void Pop(BodyPart* part);
  void Pop(int index);
  bool IsOffScreenAndUnSliced() const;
  bool IsOffScreen() const;
  bool AllPartsSliced() const;
  // The head was the first part cut (asked right after a slice).
  bool IsHeadShot(const BodyPart* bodyPart) const;
  RigidBody* GetRootBody() const { return _rootBody; }
  int GetPartsSliced() const { return _partsSliced; }
  int GetPartsOffscreen() const { return _partsOffscreen; }
  int PartCount() const { return int(_parts.size()); }
  void AddTorque() { _spin = true; }
  size_t PendingPops() const { return _popRequest.size(); }

  // Authoring commands.
  void GetParts();
  void DisableKin() { EnableKinematic(false); }
  void EnableGrav() { EnableGravity(true); }
  void DisableGrav() { EnableGravity(false); }

  void SlicedHandler(BodyPart& part);
  void OffScreenHandler(BodyPart& part);
  void FloorHitHandler(BodyPart& part);
  void FakeBonesAppliedHandler(SkinnedMeshBoneCutter::RendererBonePart& boneSet);

  DollResetter* _resetter = nullptr;
  std::vector<BodyPart*> _parts;
  SkinnedMeshBoneCutter::BoneModel* _boneModel = nullptr;
  RigidBody* _rootBody = nullptr;
  std::vector<RigidBody*> _rogueBodies;
  DollRigidBodies* _rigidBodies = nullptr;
  BodyPart* _head = nullptr;
  DataAssets::GameEvent* _offScreen = nullptr;
  platform::core::CallbackList<void(BodyPart&)> OnSlice;
  platform::core::CallbackList<void(BodyPart&)> OnOffScreen;
  platform::core::CallbackList<void(BodyPart&)> OnFloorHit;
  platform::core::Vec3 _torque{0, 0, 0};
  Hacklands::ParticleColorSetter* _colorSetter = nullptr;

 private:
  void Init();
  void HandlePopRequest();

  std::vector<BodyPart*> _popRequest;
  bool _spin = false;
  // To every part's four events, made once on the first frame.
  std::vector<platform::core::Subscription> _partSubscriptions;
  int _partsOffscreen = 0;
  int _partsSliced = 0;
};

}  // namespace Quendrix::DismemberDoll
