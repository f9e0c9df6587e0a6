#pragma once
// The blood burst a zombie part shows when it pops: a one-shot spray of
// particles that parks itself for reuse once its particles have run out.
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class AssetRegistry;
class ObjectTemplate;
}  // namespace platform::scene

namespace content {

// Parks its object (Scene::Park) `_lifeTime` seconds of game time after it was enabled.
class BloodBurstTimer : public platform::scene::SceneComponent {
 public:
  explicit BloodBurstTimer(float lifeTime) : _lifeTime(lifeTime) {}
  void OnEnable() override;
  void OnUpdate() override;

 private:
  float _lifeTime;
  double _until = 0;
};

struct ZombieBloodBursts {
  const platform::scene::ObjectTemplate* red = nullptr;
  const platform::scene::ObjectTemplate* green = nullptr;
};

// The red and green bursts ("ZombieBloodBurst", "ZombieBloodBurstGreen"), made once per registry.
ZombieBloodBursts ZombieBloodBurstTemplates(platform::scene::AssetRegistry& assets);

}  // namespace content
