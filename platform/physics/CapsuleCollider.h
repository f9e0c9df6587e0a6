#pragma once
// A capsule collider along one local axis (0 = X, 1 = Y, 2 = Z); `height` is
// the full length, caps included, and never less than the diameter.
#include "platform/physics/Collider.h"

namespace platform::physics {

struct CapsuleColliderSettings {
  core::Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  bool isTrigger = false;
};

class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(const CapsuleColliderSettings& settings = {});

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  SlotPtr<btCollisionShape> MakeShape(const core::Vec3& scale,
                                      const std::shared_ptr<ObjectSlots>& slots) const override;

 private:
  float radius_;
  float height_;
  int direction_;
};

}  // namespace platform::physics
