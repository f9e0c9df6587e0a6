#pragma once
// The blood burst a zombie part spawns when it pops: a one-shot spray of
// particles that removes itself once its particles have run out.
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class AssetRegistry;
class ObjectTemplate;
}  // namespace platform::scene

namespace content {

// Destroys its object `_lifeTime` seconds of game time after its first frame.
class BloodBurstTimer : public platform::scene::SceneComponent {
 public:
  explicit BloodBurstTimer(float lifeTime) : _lifeTime(lifeTime) {}
  void OnFirstFrame() override;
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
