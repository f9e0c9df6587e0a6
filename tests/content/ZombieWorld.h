#pragma once
#include <functional>
// A headless world with physics and rendering, a floor, and one zombie
// instantiated from its template, with helpers to slice and inspect it.
#include <string>
#include <vector>

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/DismemberDoll/Sliceable.h"
#include "Scripts/Slice/SliceSegment.h"
#include "content/ZombieTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/HeadlessWorld.h"

namespace testing_support {

struct ZombieWorld {
  // `prepare` may add assets the zombie looks for (its statistics, say) before it is installed.
  explicit ZombieWorld(const std::function<void(platform::scene::AssetRegistry&)>& prepare = {})
      : physics(world.engine.AddSystem<platform::physics::PhysicsWorld>()),
        render(world.engine.AddSystem<platform::render::RenderSystem>()) {
    content::ApplyZombieLayerRules(physics, layers);
    auto& floor = world.Create("Floor");
    floor.SetLayer(layers.floor);
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<platform::physics::BoxCollider>(platform::physics::BoxColliderSettings{{}, {20, 1, 20}, false});
    if (prepare) prepare(world.engine.Assets());
    const auto& tmpl = content::InstallZombie(world.engine.Assets());
    zombie = &world.Scene().Instantiate(tmpl, {0, 0.05f, 0});
    doll = zombie->GetComponent<Quendrix::DismemberDoll::Doll>();
    world.Step();  // first frames: caches and subscriptions
  }

  Quendrix::DismemberDoll::BodyPart* Part(int index) const { return doll->_parts[size_t(index)]; }

  // A stroke across the part's slice trigger, moving `step` on the near plane.
  static void Slice(Quendrix::DismemberDoll::BodyPart& part, platform::core::Vec3 step = {0.2f, 0.02f, 0}) {
    Quendrix::Slicer::SliceSegment segment;
    const platform::core::Vec3 at = part.GetPos();
    segment.NearStart = at - step * 0.5f + platform::core::Vec3(0, 0, -1);
    segment.NearEnd = segment.NearStart + step;
    segment.FarStart = segment.NearStart + platform::core::Vec3(0, 0, 2);
    segment.FarEnd = segment.NearEnd + platform::core::Vec3(0, 0, 2);
    part._sliceTrigger->Slice(segment);
  }

  // Hands the ragdoll over to physics, as the launch object does.
  void Release() {
    doll->Activate();
    world.Step();
    doll->EnableKinematic(false);
    doll->EnableGravity(true);
  }

  size_t CountJoints() const {
    size_t n = 0;
    std::vector<platform::scene::SceneObject*> roots;
    world_scene().GetRootObjects(roots);
    for (auto* r : roots) n += r->GetComponentsInChildren<platform::physics::CharacterJoint>(true).size();
    return n;
  }
  platform::scene::Scene& world_scene() const { return const_cast<HeadlessWorld&>(world).Scene(); }

  HeadlessWorld world;
  content::ZombieLayers layers;
  platform::physics::PhysicsWorld& physics;
  platform::render::RenderSystem& render;
  platform::scene::SceneObject* zombie = nullptr;
  Quendrix::DismemberDoll::Doll* doll = nullptr;
};

}  // namespace testing_support
