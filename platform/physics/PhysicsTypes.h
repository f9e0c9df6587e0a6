#pragma once
// Plain records the physics layer hands to the game: contacts, cast hits,
// force modes and layer masks.
#include <cstdint>

#include "platform/core/Math.h"

namespace platform::scene {
class Transform;
}

namespace platform::physics {

class Collider;
class RigidBody;

// One bit per layer 0..31 (SceneObject::Layer()).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u; }
constexpr bool InMask(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

// How AddForce and its kin use their vector: a force (N) or an acceleration
// (m/s^2) acts over the next step; an impulse (N s) or a velocity change
// (m/s) acts at once. Kinematic bodies ignore all of them.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A collision that began, as one side sees it. Normal points from the other
// collider towards this one; relative velocity is this body's velocity at the
// point minus the other's.
struct Contact {
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  RigidBody* thisBody = nullptr;   // none for a static collider
  RigidBody* otherBody = nullptr;  // none for a static collider
  core::Vec3 point{0, 0, 0};
  core::Vec3 normal{0, 1, 0};
  core::Vec3 relativeVelocity{0, 0, 0};
  float separation = 0;  // negative while the two overlap
};

// One hit of a ray or sphere cast. `transform` is the transform of the
// collider's rigid body, or the collider's own when it has none.
struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;
  scene::Transform* transform = nullptr;
  core::Vec3 point{0, 0, 0};
  core::Vec3 normal{0, 0, 0};
  float distance = 0;
};

}  // namespace platform::physics
