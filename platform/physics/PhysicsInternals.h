#pragma once
// What the physics components share about the physics engine underneath:
// conversions, the engine's world objects and who owns a collision object.
// Included by the physics sources only.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GrowingPoolDispatcher.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointerIndexedList.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SizedDynamicsWorld.h"
#include "platform/physics/SizedSolver.h"
#include "platform/scene/SceneObject.h"

namespace platform::physics {

inline btVector3 ToBt(const core::Vec3& v) { return {v.x, v.y, v.z}; }
inline core::Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(const core::Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline core::Quat FromBt(const btQuaternion& q) { return {float(q.w()), float(q.x()), float(q.y()), float(q.z())}; }
inline btTransform ToBt(const core::Vec3& p, const core::Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Collision objects carry their owner: a body (compound of its colliders) or
// a collider with its own object. A disabled collider's object stays in the
// engine's world, parked: it takes part in no pair and no cast, and keeps its
// place in the broadphase for when the collider is enabled again.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2, kParkedObject = 3 };
// The third user index notes the object's layer and, in a bit above it, whether
// it is a solid (not a trigger) that does not move by itself (static or kinematic).
constexpr int kLayerOfNote = 0xff;
constexpr int kSolidUnmoved = 1 << 8;

struct PhysicsInternals {
  static RigidBody* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(o->getUserPointer());
    return static_cast<Collider*>(o->getUserPointer())->body_;
  }
  // The collider of `o` that a contact or hit touched; `child` is the compound child index.
  static Collider* ColliderOf(const btCollisionObject* o, int child) {
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    const auto& colliders = static_cast<RigidBody*>(o->getUserPointer())->colliders_;
    if (colliders.empty()) return nullptr;
    return child >= 0 && size_t(child) < colliders.size() ? colliders[size_t(child)] : colliders.front();
  }
  // Whether any collider compounded into a body's object lies on a layer of `mask`.
  static bool AnyColliderIn(const btCollisionObject* o, LayerMask mask) {
    for (const Collider* c : static_cast<RigidBody*>(o->getUserPointer())->colliders_)
      if (InMask(mask, c->Object().Layer())) return true;
    return false;
  }
  // The world an object of ours is in; none for an object of someone else's.
  static PhysicsWorld* WorldOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(o->getUserPointer())->world_;
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->world_;
    return nullptr;
  }
  // The physics engine's calls when a manifold gains its first point and loses its last.
  static void ManifoldStarted(btPersistentManifold* const& m);
  static void ManifoldEnded(btPersistentManifold* const& m);
  // Whether the manifolds held as having points are exactly those of the
  // world's manifolds that have them (for tests of the engine's calls).
  static bool HeldMatchesManifolds(PhysicsWorld& w);
  static bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  }
  static int LayerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(o->getUserPointer())->Object().Layer();
    return static_cast<Collider*>(o->getUserPointer())->Object().Layer();
  }
  // The simulated body's frame relative to its transform, and the transform's world pose.
  static btTransform ShapeOffset(const RigidBody& b) { return ToBt(b.shapePosition_, b.shapeRotation_); }
  // Worked out with quaternions, as the transform takes it: the body's rotation
  // turned back by the offset's, and its origin moved back by the offset.
  static void TransformPose(const RigidBody& b, core::Vec3& position, core::Quat& rotation) {
    const btTransform& w = b.body_->getWorldTransform();
    btQuaternion q;
    w.getBasis().getRotation(q);
    if (b.shapeRotation_ == core::IdentityQuat()) {  // a shape on the body's own object, say
      rotation = FromBt(q);
      position = FromBt(w.getOrigin() - w.getBasis() * ToBt(b.shapePosition_));
      return;
    }
    const core::Quat back = glm::conjugate(b.shapeRotation_);
    rotation = FromBt(q) * back;
    position = FromBt(w.getOrigin() - w.getBasis() * ToBt(back * b.shapePosition_));
  }
  static btTransform TransformPose(const RigidBody& b) {
    core::Vec3 position;
    core::Quat rotation;
    TransformPose(b, position, rotation);
    return ToBt(position, rotation);
  }
  // From a built joint's own anchor to its connected anchor, in world space.
  static btVector3 AnchorGap(const CharacterJoint& j) {
    const btConeTwistConstraint& c = *j.constraint_;
    return c.getRigidBodyB().getWorldTransform() * c.getBFrame().getOrigin() -
           c.getRigidBodyA().getWorldTransform() * c.getAFrame().getOrigin();
  }
  // Insertion sort: stable, in place, allocation free; the lists are short.
  template <typename T, typename Less>
  static void SortInPlace(T* items, size_t count, Less less) {
    for (size_t i = 1; i < count; ++i) {
      T item = items[i];
      size_t j = i;
      for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
      items[j] = item;
    }
  }
};

struct PhysicsWorld::Bullet : btOverlapFilterCallback {
  explicit Bullet(PhysicsWorld& owner);
  ~Bullet() override;
  // Which pairs the broadphase hands on: the layer matrix, never two colliders
  // of one body, never two static colliders, and contacts only where a
  // dynamic body or a trigger takes part.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  // A manifold holding points, with what the event walk needs of it: for a
  // trigger pair of lone shapes, its two colliders by serial (none otherwise:
  // the walk reads those from the manifold's points).
  struct HeldPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint64_t serialA = 0, serialB = 0;
    uint32_t touching = UINT32_MAX;  // where the walk last found the pair among the touching ones
  };
  void Hold(const btPersistentManifold& manifold);
  // The engine's work arrays sized for this many collision objects and joints.
  void Reserve(int objects, int joints);

  PhysicsWorld& owner;
  // The world's bodies, collision objects and colliders' shapes, each kind side by side.
  std::shared_ptr<ObjectSlots> bodySlots;
  std::shared_ptr<ObjectSlots> objectSlots;
  std::shared_ptr<ObjectSlots> shapeSlots;
  PointerIndexedList<HeldPair> held;  // the manifolds holding points, in the order they gained them
  btDefaultCollisionConfiguration config;
  GrowingPoolDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  SizedSolver solver;
  SizedDynamicsWorld world;
  btEmptyShape empty;
  btSphereShape castSphere;
};

inline bool PhysicsInternals::HeldMatchesManifolds(PhysicsWorld& w) {
  btCollisionDispatcher& d = w.bullet_->dispatcher;
  const auto& held = w.bullet_->held.Entries();
  size_t withPoints = 0;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getInternalManifoldPointer()[i];
    if (m->getNumContacts() == 0) continue;
    ++withPoints;
    if (std::none_of(held.begin(), held.end(), [&](const auto& e) { return e.key == m; })) return false;
  }
  return withPoints == held.size();
}

}  // namespace platform::physics
