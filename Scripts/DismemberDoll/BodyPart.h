#pragma once
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class Collider;
class RigidBody;
}  // namespace platform::physics
namespace platform::render {
class ParticleSystem;
}
namespace platform::scene {
class ObjectTemplate;
}
namespace Quendrix::Collisions {
class TriggerCatcher;
}
namespace Quendrix::DataAssets {
class PrefsToggle;
}
namespace Quendrix::Slicer {
struct SliceSegment;
}
namespace Quendrix::MaterialTools {
class MaterialBlinker;
}
namespace Quendrix::SkinnedMeshBoneCutter {
class RendererBonePart;
}

namespace Quendrix::DismemberDoll {

class Sliceable;
class PopPart;
class CutParts;

// One sliceable limb, head or torso piece of a doll. It takes a slice while
// in play, remembers the cut direction, hides the part and tells the doll;
// when the doll pops it, it cuts its physics piece loose, throws out its
// gore pieces and a blood burst. Its trigger reports the screen border, the
// floor and colliders that slice on contact. With the blood-shown setting
// off a part still pops and throws its gore pieces, but shows no blood burst
// and no bleeding stump; with the flashes setting off it does not blink.
class BodyPart : public platform::scene::SceneComponent {
 public:
  using Vec3 = platform::core::Vec3;
  enum class STATE : int { READY = 0, ACTIVE = 1, SLICED = 2, OFF_SCREEN = 3 };

  void OnFirstFrame() override;
  void OnUpdate() override;

  void ResetPart();
  void Activate() { _activate = true; }
  void Pop();
  Vec3 GetPos() const;
  void EnableGravity(bool enable);
  void EnableKinematic(bool enable);
  void DisableKinematic(platform::physics::RigidBody* rootBody);

  void SlicedHandler(const Slicer::SliceSegment& segment);
  void OffScreenHandler(platform::physics::Collider& other);
  void OnScreenHandler(platform::physics::Collider& other);
  void FakeBonesAppliedHandler(SkinnedMeshBoneCutter::RendererBonePart& bonePart);
  void DetachedHandler() { _detached = true; }

  STATE State() const { return _state; }
  const Vec3& Direction() const { return _direction; }

  platform::core::CallbackList<void(BodyPart&)> OnSliced;
  platform::core::CallbackList<void(BodyPart&)> OnOffScreen;
  platform::core::CallbackList<void(BodyPart&)> OnFloorHit;
  platform::core::CallbackList<void(SkinnedMeshBoneCutter::RendererBonePart&)> OnFakeBonesApplied;
  // Blood colour of every part: green when set, red otherwise.
  static inline bool Green = false;

  platform::physics::LayerMask _onOffScreenLayers = 0;
  platform::physics::LayerMask _floorLayers = 0;
  platform::physics::LayerMask _sliceLayers = 0;
  Sliceable* _sliceTrigger = nullptr;
  Collisions::TriggerCatcher* _offScreenTrigger = nullptr;
  PopPart* _popPart = nullptr;
  MaterialTools::MaterialBlinker* _blinker = nullptr;
  bool HideOnSlice = true;
  CutParts* _cutParts = nullptr;
  std::vector<platform::render::ParticleSystem*> _particleSystems;
  const platform::scene::ObjectTemplate* _hitPrefab = nullptr;
  const platform::scene::ObjectTemplate* _hitPrefabGreen = nullptr;
  // Authored, each may be absent (shown).
  DataAssets::PrefsToggle* _bloodShown = nullptr;
  DataAssets::PrefsToggle* _flashes = nullptr;

 private:
  void StartParticles(bool start);
  void Hook();

  Vec3 _direction{1, 1, 1};
  // To the trigger, pop part and screen border events, made once on the first frame.
  std::vector<platform::core::Subscription> _subscriptions;
  bool _onScreen = false;
  bool _offScreen = false;
  bool _detached = false;
  STATE _state = STATE::READY;
  bool _activate = false;
};

}  // namespace Quendrix::DismemberDoll
