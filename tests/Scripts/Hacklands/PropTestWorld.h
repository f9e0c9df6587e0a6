#pragma once
// A headless world with physics, a floor, and templates of the three flying
// props built small: a body with a trigger sphere on the slice layer and a
// child trigger that feels the floor.
#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "tests/support/HeadlessWorld.h"

namespace rules_testing {

inline constexpr int kPropLayer = 3;
inline constexpr int kPropTriggerLayer = 4;
inline constexpr int kFloorLayer = 5;

struct PropWorld : testing_support::HeadlessWorld {
  PropWorld() : physics(engine.AddSystem<platform::physics::PhysicsWorld>()) {
    physics.IgnoreLayerCollision(kPropLayer, kFloorLayer);
    auto& floor = Create("floor");
    floor.SetLayer(kFloorLayer);
    floor.GetTransform().SetPosition({0, -6, 0});
    floor.AddComponent<platform::physics::BoxCollider>(platform::physics::BoxColliderSettings{{}, {40, 1, 40}, false});
  }

  // Builds a prop of type T with its body, trigger, floor catcher and renderer wired.
  template <typename T, typename R = platform::render::MeshRenderer>
  static T& BuildProp(platform::scene::Scene& scene) {
    auto& o = scene.CreateObject("prop");
    o.SetLayer(kPropLayer);
    auto& prop = o.AddComponent<T>();
    prop._body = &o.AddComponent<platform::physics::RigidBody>();
    o.AddComponent<platform::physics::SphereCollider>(platform::physics::SphereColliderSettings{.isTrigger = true});
    auto& trigger = scene.CreateObject("trigger", &o.GetTransform());
    trigger.SetLayer(kPropTriggerLayer);
    trigger.AddComponent<platform::physics::SphereCollider>(
        platform::physics::SphereColliderSettings{.radius = 0.4f, .isTrigger = true});
    prop._triggerCatcher = &trigger.AddComponent<Quendrix::Collisions::TriggerCatcher>();
    prop._floorLayers = platform::physics::LayerBit(kFloorLayer);
    prop._renderer = &o.AddComponent<R>();
    return prop;
  }

  // A pool of `size` objects of `tmpl`, parked at (0, -20, 0), stepped until ready.
  Quendrix::Pooling::Pool& MakePool(const platform::scene::ObjectTemplate& tmpl, int size, bool managed = true) {
    auto& root = Create("pool");
    root.GetTransform().SetPosition({0, -20, 0});
    auto& pool = root.AddComponent<Quendrix::Pooling::Pool>();
    pool._prefab = &tmpl;
    pool._poolSize = size;
    pool._managed = managed;
    pool._poolRoot = &root.GetTransform();
    Step(size + 3);
    return pool;
  }

  platform::physics::PhysicsWorld& physics;
};

}  // namespace rules_testing

#include "Quendrix/Scripts/Core/GameEventListener.h"

namespace rules_testing {

// A listener of `event` (enabled once wired, as the scene's listeners are).
inline Quendrix::Core::GameEventListener& Listen(platform::scene::Scene& scene,
                                                 Quendrix::DataAssets::GameEvent& event) {
  scene.BeginBuild();
  auto& listener = scene.CreateObject("listener").AddComponent<Quendrix::Core::GameEventListener>();
  listener.Event = &event;
  scene.EndBuild();
  return listener;
}

}  // namespace rules_testing
