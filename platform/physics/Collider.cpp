/*
 * Moves colliders in and out of the physics world and builds the Bullet shapes of boxes, spheres
 * and capsules. Setters store the new value and go through ShapeChanged, which marks the shape
 * stale and enters the collider into its world again. MakeShape then works from the stored size
 * and the scale it is given, so mirrored or zero sizes still yield a shape with positive extents.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/SphereCollider.h"

namespace platform::physics {

namespace {
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

namespace {
// Counts up from 1, so serials follow construction order and 0 is never given out.
uint64_t NextColliderSerial() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Collider::Collider(const core::Vec3& center, bool isTrigger)
    : center_(center), isTrigger_(isTrigger), serial_(NextColliderSerial()) {}

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
  if (parkedIn_) parkedIn_->DropParked(*this);
}

void Collider::OnCreate() {
  if (Enabled() && Object().ActiveInHierarchy()) return;  // it enters the world now anyway
  if (auto* world = GetEngine().Get<PhysicsWorld>()) world->ParkAhead(*this);
}

void Collider::OnBuiltInactive() {
  if (auto* world = GetEngine().Get<PhysicsWorld>()) world->ParkAhead(*this);
}

void Collider::OnEnable() {
  if (auto* world = GetEngine().Get<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  // Marked before the early return, so a collider outside the world also remembers that its shape
  // is out of date.
  shapeStale_ = true;
  if (!world_) return;
  // The local copy keeps the world at hand for adding again, whatever the removal does to world_.
  PhysicsWorld* world = world_;
  world->RemoveCollider(*this);
  world->AddCollider(*this);
}

void Collider::SetCenter(const core::Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
  // Setting the same value again spares the collider a removal and a new entry.
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void BoxCollider::SetSize(const core::Vec3& size) {
  size_ = size;
  ShapeChanged();
}

SlotPtr<btCollisionShape> BoxCollider::MakeShape(const core::Vec3& scale,
                                                 const std::shared_ptr<ObjectSlots>& slots) const {
  // Bullet takes half extents: size (2, 1, 1) at scale (1, -3, 1) gives (1, 1.5, 0.5). The floor
  // below keeps a flat box from having zero thickness.
  const core::Vec3 half = glm::abs(size_ * scale) * 0.5f;
  return MakeInSlots<btBoxShape, btCollisionShape>(slots, ToBt(glm::max(half, core::Vec3(1e-4f))));
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

SlotPtr<btCollisionShape> SphereCollider::MakeShape(const core::Vec3& scale,
                                                    const std::shared_ptr<ObjectSlots>& slots) const {
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, -2, 1.5) becomes
  // 1.
  const float s = MaxAbs(MaxAbs(scale.x, scale.y), scale.z);
  return MakeInSlots<btSphereShape, btCollisionShape>(slots, std::max(std::fabs(radius_) * s, 1e-4f));
}

CapsuleCollider::CapsuleCollider(const CapsuleColliderSettings& settings)
    : Collider(settings.center, settings.isTrigger),
      radius_(settings.radius),
      height_(settings.height),
      direction_(std::clamp(settings.direction, 0, 2)) {}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

SlotPtr<btCollisionShape> CapsuleCollider::MakeShape(const core::Vec3& scale,
                                                     const std::shared_ptr<ObjectSlots>& slots) const {
  const int a = direction_;
  // The radius grows with the larger scale of the two axes across the capsule, the height only
  // with the one along it.
  const float across =
      a == 0 ? MaxAbs(scale.y, scale.z) : (a == 1 ? MaxAbs(scale.x, scale.z) : MaxAbs(scale.x, scale.y));
  const float radius = std::max(std::fabs(radius_) * across, 1e-4f);
  const float height = std::fabs(height_ * scale[a]);
  // Bullet wants the length between the cap centres: height 2 with radius 0.5 leaves 1. A height
  // below the diameter gives 0, which is a sphere.
  const float cylinder = std::max(height - 2 * radius, 0.0f);
  if (a == 0) return MakeInSlots<btCapsuleShapeX, btCollisionShape>(slots, radius, cylinder);
  if (a == 2) return MakeInSlots<btCapsuleShapeZ, btCollisionShape>(slots, radius, cylinder);
  // Bullet's plain capsule stands along Y, the remaining direction.
  return MakeInSlots<btCapsuleShape, btCollisionShape>(slots, radius, cylinder);
}

}  // namespace platform::physics
