#pragma once
// A box collider: `size` is the full extent along the object's local axes.
#include "platform/physics/Collider.h"

namespace platform::physics {

struct BoxColliderSettings {
  core::Vec3 center{0, 0, 0};
  core::Vec3 size{1, 1, 1};
  bool isTrigger = false;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const BoxColliderSettings& settings = {})
      : Collider(settings.center, settings.isTrigger), size_(settings.size) {}

  const core::Vec3& Size() const { return size_; }
  void SetSize(const core::Vec3& size);

 protected:
  SlotPtr<btCollisionShape> MakeShape(const core::Vec3& scale,
                                      const std::shared_ptr<ObjectSlots>& slots) const override;

 private:
  core::Vec3 size_;
};

}  // namespace platform::physics
