#pragma once
// A sphere collider; its radius grows with the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace platform::physics {

struct SphereColliderSettings {
  core::Vec3 center{0, 0, 0};
  float radius = 0.5f;
  bool isTrigger = false;
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(const SphereColliderSettings& settings = {})
      : Collider(settings.center, settings.isTrigger), radius_(settings.radius) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  SlotPtr<btCollisionShape> MakeShape(const core::Vec3& scale,
                                      const std::shared_ptr<ObjectSlots>& slots) const override;

 private:
  float radius_;
};

}  // namespace platform::physics
