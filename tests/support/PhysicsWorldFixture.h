#pragma once
// A headless world with physics, and helpers to build the bodies and
// colliders physics tests need: static boxes, dynamic balls, and a recorder
// of contact and trigger callbacks.
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/HeadlessWorld.h"

namespace testing_support {

// Counts the physics callbacks its object receives.
class PhysicsEventRecorder : public platform::scene::SceneComponent {
 public:
  void OnContactEnter(const platform::physics::Contact& c) override {
    ++contacts;
    lastContact = c;
  }
  void OnTriggerEnter(platform::physics::Collider& other) override {
    ++enters;
    lastEntered = &other;
  }
  void OnTriggerExit(platform::physics::Collider& other) override {
    ++exits;
    lastExited = &other;
  }

  int contacts = 0;
  int enters = 0;
  int exits = 0;
  platform::physics::Contact lastContact;
  platform::physics::Collider* lastEntered = nullptr;
  platform::physics::Collider* lastExited = nullptr;
};

class PhysicsWorldFixture : public HeadlessWorld {
 public:
  using Vec3 = platform::core::Vec3;

  PhysicsWorldFixture() : physics(engine.AddSystem<platform::physics::PhysicsWorld>()) {}

  // A static box; a trigger when asked.
  platform::scene::SceneObject& StaticBox(const Vec3& position, const Vec3& size, bool trigger = false, int layer = 0,
                                          std::string name = "box") {
    auto& o = Create(std::move(name));
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    o.AddComponent<platform::physics::BoxCollider>(
        platform::physics::BoxColliderSettings{.size = size, .isTrigger = trigger});
    return o;
  }

  // A dynamic ball of radius 0.5 and mass 1.
  platform::physics::RigidBody& Ball(const Vec3& position, int layer = 0, std::string name = "ball") {
    auto& o = Create(std::move(name));
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    auto& body = o.AddComponent<platform::physics::RigidBody>();
    o.AddComponent<platform::physics::SphereCollider>();
    return body;
  }

  platform::physics::PhysicsWorld& physics;
};

}  // namespace testing_support
