// Ray and sphere casts: candidates from the broadphase, then an exact test per
// collider (closed forms for spheres and capsules, the physics engine's own
// tests for the rest). Nothing here allocates.
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <array>

#include "platform/physics/PhysicsInternals.h"

namespace platform::physics {

namespace {

constexpr float kMaxCastDistance = 1e6f;

using PI = PhysicsInternals;

// Whether a cast considers this collision object at all; the layers of a
// body's colliders are checked per hit.
bool CastConsiders(const btCollisionObject* o, LayerMask mask, bool includeTriggers) {
  if (!includeTriggers && PI::IsTrigger(o)) return false;
  if (o->getUserIndex() == kColliderObject) return InMask(mask, PI::LayerOf(o));
  return o->getUserIndex() == kBodyObject && PI::AnyColliderIn(o, mask);
}

RaycastHit MakeHit(Collider& c, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit hit;
  hit.collider = &c;
  hit.rigidBody = c.AttachedRigidbody();
  hit.transform = hit.rigidBody ? &hit.rigidBody->GetTransform() : &c.GetTransform();
  hit.point = FromBt(point);
  hit.normal = FromBt(normal);
  hit.distance = distance;
  return hit;
}

// The nearest hit of a ray on one shape.
struct SingleRay : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      hit = true;
    }
    return m_closestHitFraction;
  }
  btVector3 normal{0, 0, 0};
  bool hit = false;
};

// Gathers the collision objects whose bounds a ray or a swept sphere may touch.
struct SweepCandidates : btBroadphaseRayCallback {
  static constexpr int kMax = 1024;
  SweepCandidates(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers)
      : mask(mask), triggers(triggers) {
    btVector3 dir = to - from;
    const btScalar len = dir.length();
    dir = len > 0 ? dir / len : btVector3(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = len;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (count < kMax && CastConsiders(o, mask, triggers)) objects[count++] = o;
    return true;
  }
  LayerMask mask;
  bool triggers;
  const btCollisionObject* objects[kMax];
  int count = 0;
};

// A round shape: the points within `radius` of the segment a-b (a sphere when a == b).
struct Round {
  btVector3 a, b;
  btScalar radius;
};

bool RoundOf(const btCollisionShape* shape, const btTransform& pose, Round& round) {
  if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    round = {pose.getOrigin(), pose.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius()};
    return true;
  }
  if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    btVector3 half(0, 0, 0);
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    round = {pose * -half, pose * half, capsule->getRadius()};
    return true;
  }
  return false;
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  const btScalar t = len2 > 0 ? btClamped((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
  return a + ab * t;
}

// Nearest t >= 0 at which the ray o + t d (d of unit length) meets the sphere.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& center, btScalar r, btScalar& t) {
  const btVector3 oc = o - center;
  const btScalar b = oc.dot(d);
  const btScalar h = b * b - (oc.length2() - r * r);
  if (h < 0) return false;
  t = -b - btSqrt(h);
  return t >= 0;
}

// A sphere of radius `sweep` moving from o along d over `length` against a round shape:
// the fraction of the way at which they first touch (0 when they touch at the start).
bool SweepRound(const Round& round, btScalar sweep, const btVector3& o, const btVector3& d, btScalar length,
                btScalar& fraction, btVector3& normal) {
  const btScalar r = round.radius + sweep;
  const btVector3 start = ClosestOnSegment(o, round.a, round.b);
  if ((o - start).length2() <= r * r) {
    fraction = 0;
    normal = -d;
    return true;
  }
  if (length <= 0) return false;
  btScalar best = BT_LARGE_FLOAT, t = 0;
  const btVector3 ba = round.b - round.a, oa = o - round.a;
  const btScalar baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa);
  const btScalar k2 = baba - bard * bard;
  if (baba > 0 && k2 > SIMD_EPSILON) {  // the cylinder between the caps
    const btScalar k1 = baba * d.dot(oa) - baoa * bard;
    const btScalar k0 = baba * oa.length2() - baoa * baoa - r * r * baba;
    const btScalar h = k1 * k1 - k2 * k0;
    if (h >= 0) {
      t = (-k1 - btSqrt(h)) / k2;
      const btScalar y = baoa + t * bard;
      if (t >= 0 && y > 0 && y < baba) best = t;
    }
  }
  if (RaySphere(o, d, round.a, r, t)) best = std::min(best, t);
  if (RaySphere(o, d, round.b, r, t)) best = std::min(best, t);
  if (best > length) return false;
  fraction = best / length;
  const btVector3 at = o + d * best;
  normal = (at - ClosestOnSegment(at, round.a, round.b)).normalized();
  return true;
}

}  // namespace

int PhysicsWorld::RaycastAll(const core::Vec3& origin, const core::Vec3& direction, float maxDistance, LayerMask mask,
                             std::span<RaycastHit> out, bool includeTriggers) {
  return Cast(origin, 0, direction, maxDistance, mask, out, includeTriggers);
}

int PhysicsWorld::SphereCastAll(const core::Vec3& origin, float radius, const core::Vec3& direction, float maxDistance,
                                LayerMask mask, std::span<RaycastHit> out, bool includeTriggers) {
  return Cast(origin, std::max(radius, 0.0f), direction, maxDistance, mask, out, includeTriggers);
}

bool PhysicsWorld::Raycast(const core::Vec3& origin, const core::Vec3& direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit, bool includeTriggers) {
  std::array<RaycastHit, 64> hits;
  if (Cast(origin, 0, direction, maxDistance, mask, hits, includeTriggers) == 0) return false;
  hit = hits[0];
  return true;
}

int PhysicsWorld::Cast(const core::Vec3& origin, float radius, const core::Vec3& direction, float maxDistance,
                       LayerMask mask, std::span<RaycastHit> out, bool includeTriggers) {
  if (out.empty()) return 0;
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->shapeDirty_) RebuildShape(*bodies_[i]);
  // Casts see the objects where the last step left them: the broadphase is
  // asked with the cast widened by how far any object has moved off the bounds
  // it holds, and each candidate is then met at its pose. Bounding them all
  // anew would cost the broadphase's update and its search for new pairs,
  // which the next step does anyway.
  if (boundsStale_) {
    boundsDrift_ = BoundsDrift();
    boundsStale_ = false;
  }
  const core::Vec3 dir = core::Normalized(direction);
  const float length = core::Length(dir) == 0 ? 0.0f : std::clamp(maxDistance, 0.0f, kMaxCastDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  if (length == 0 && radius == 0) return 0;
  int count = 0;
  SweepCandidates candidates(from, to, mask, includeTriggers);
  const btScalar reach = radius + boundsDrift_;
  const btVector3 extent(reach, reach, reach);
  bullet_->broadphase.rayTest(from, to, candidates, -extent, extent);
  btSphereShape& sphere = bullet_->castSphere;
  sphere.setUnscaledRadius(std::max(radius, 1e-4f));
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  auto test = [&](const btCollisionObject* o, Collider* c, const btCollisionShape* shape, const btTransform& pose) {
    if (!c || size_t(count) >= out.size() || !InMask(mask, c->Object().Layer())) return;
    if (!includeTriggers && c->IsTrigger()) return;
    Round round;
    if (RoundOf(shape, pose, round)) {
      btScalar fraction = 0;
      btVector3 normal;
      // A ray that starts inside a shape does not see it; a sphere that starts touching it does.
      if (SweepRound(round, radius, from, ToBt(dir), length, fraction, normal) && (radius > 0 || fraction > 0)) {
        const btVector3 center = from.lerp(to, fraction);
        out[size_t(count++)] = MakeHit(*c, fraction == 0 ? from : center - normal * radius, normal, fraction * length);
      }
      return;
    }
    if (radius == 0) {
      SingleRay ray;
      btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(o), shape, pose, ray);
      if (ray.hit)
        out[size_t(count++)] =
            MakeHit(*c, from.lerp(to, ray.m_closestHitFraction), ray.normal, float(ray.m_closestHitFraction) * length);
      return;
    }
    if (!shape->isConvex()) return;
    const auto* convex = static_cast<const btConvexShape*>(shape);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&sphere, convex, &simplex, &epa);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = start;
    input.m_transformB = pose;
    btPointCollector closest;
    gjk.getClosestPoints(input, closest, nullptr);
    if (closest.m_hasResult && closest.m_distance <= 0) {
      out[size_t(count++)] = MakeHit(*c, from, ToBt(-dir), 0);
      return;
    }
    if (length == 0) return;
    simplex.reset();
    btContinuousConvexCollision sweep(&sphere, convex, &simplex, &epa);
    btConvexCast::CastResult result;
    result.m_fraction = 1;
    if (sweep.calcTimeOfImpact(start, end, pose, pose, result) && result.m_fraction <= 1)
      out[size_t(count++)] = MakeHit(*c, result.m_hitPoint, result.m_normal, float(result.m_fraction) * length);
  };
  for (int i = 0; i < candidates.count; ++i) {
    const btCollisionObject* o = candidates.objects[i];
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int k = 0; k < compound->getNumChildShapes(); ++k)
        test(o, PI::ColliderOf(o, k), compound->getChildShape(k),
             o->getWorldTransform() * compound->getChildTransform(k));
    } else {
      test(o, PI::ColliderOf(o, -1), shape, o->getWorldTransform());
    }
  }
  // Nearest first; hits as near as each other in the colliders' order, whatever order the broadphase met them in.
  PhysicsInternals::SortInPlace(out.data(), size_t(count), [](const RaycastHit& l, const RaycastHit& r) {
    return l.distance < r.distance || (l.distance == r.distance && l.collider->Serial() < r.collider->Serial());
  });
  return count;
}

float PhysicsWorld::BoundsDrift() const {
  btScalar drift = 0;
  const btCollisionObjectArray& objects = bullet_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy || o->getUserIndex() == kParkedObject) continue;
    btVector3 low, high;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), low, high);
    const btVector3 under = proxy->m_aabbMin - low, over = high - proxy->m_aabbMax;
    drift = std::max({drift, under.x(), under.y(), under.z(), over.x(), over.y(), over.z()});
  }
  return float(drift);
}

}  // namespace platform::physics
