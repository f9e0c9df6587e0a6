/*
 * Builds and wires a complete doll in code, so that tests can use real joints and bodies without a
 * stored asset. The constructor creates the assets, the base, the three parts and then the doll's
 * own components, fills their lists and runs one world step, leaving the doll kinematic. From
 * there Release hands it to physics, Slice cuts a part through its slice trigger, and ColliderOn
 * supplies something for the trigger handlers to meet. The world owns the objects; the pointers
 * kept here only refer to them.
 */
#pragma once
// A three-part doll built by hand on a tiny rig, with real physics:
//
//   Doll
//     Rig
//       Base (root body)
//         A, B, C (one body part each, jointed to Base)
//     Renderers: AMesh, BMesh, CMesh (skinned to Base and their own bone)
//
// C is the head. Parts start kinematic, as a template does.
#include <array>
#include <string>

#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/DismemberDoll/DollResetter.h"
#include "Scripts/DismemberDoll/DollRigidBodies.h"
#include "Scripts/DismemberDoll/PopPart.h"
#include "Scripts/DismemberDoll/Sliceable.h"
#include "Scripts/Hacklands/ParticleColorSetter.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneModelBuilder.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "Scripts/Slice/SliceSegment.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "tests/support/HeadlessWorld.h"

namespace testing_support {

struct MiniDoll {
  // The builder is given kRig as the layer of the bones, while the slice and trigger spheres below
  // them sit on layers of their own. kBorder, kFloor and kShot go into the masks of a part.
  static constexpr int kRig = 8, kSlice = 9, kTrigger = 10, kBorder = 12, kFloor = 13, kShot = 14;
  using BodyPart = Quendrix::DismemberDoll::BodyPart;
  using PopPart = Quendrix::DismemberDoll::PopPart;
  using Transform = platform::scene::Transform;

  // Non-owning links to what MakePart created for one limb. The joint pointer goes stale when the
  // joint breaks or is destroyed; after that, read pop->_joint, which is cleared and later set to
  // the rebuilt joint.
  struct Part {
    Transform* bone;
    platform::physics::RigidBody* body;
    platform::physics::CharacterJoint* joint;
    Quendrix::SkinnedMeshBoneCutter::RendererBonePart* mesh;
    PopPart* pop;
    BodyPart* part;
    Quendrix::Collisions::TriggerCatcher* catcher;
  };

  // Adds the physics system before the first body or collider is created. The order in the body
  // matters too: MakePart uses base and renderers, and the doll's wiring uses the finished parts.
  MiniDoll() : physics(world.engine.AddSystem<platform::physics::PhysicsWorld>()) {
    auto& assets = world.engine.Assets();
    popForce = &assets.Create<Quendrix::Variables::FloatVariable>("PopForce", 10.0f);
    popTorque = &assets.Create<Quendrix::Variables::FloatVariable>("PopTorque", 1.0f);
    burst = &assets.Create<platform::scene::ObjectTemplate>(
        "Burst", [](platform::scene::Scene& s) -> platform::scene::SceneObject& { return s.CreateObject("Burst"); });
    // Not given to a part here; a test that wants it has to assign it.
    greenBurst = &assets.Create<platform::scene::ObjectTemplate>(
        "GreenBurst",
        [](platform::scene::Scene& s) -> platform::scene::SceneObject& { return s.CreateObject("GreenBurst"); });

    root = &world.Create("Doll");
    Transform& rig = world.Create("Rig", &root->GetTransform()).GetTransform();
    auto& baseObject = world.Create("Base", &rig);
    baseObject.SetLayer(kRig);
    baseObject.GetTransform().SetLocalPosition({0, 2, 0});
    base = &baseObject.AddComponent<platform::physics::RigidBody>(Kinematic());
    baseObject.AddComponent<platform::physics::SphereCollider>(platform::physics::SphereColliderSettings{{}, 0.1f});
    renderers = &world.Create("Renderers", &root->GetTransform()).GetTransform();
    // Offsets from the base at (0, 2, 0): A rests at (0.5, 2, 0), B at (-0.5, 2, 0), C at (0, 2.5,
    // 0). With radii of 0.1 the solid spheres leave a gap of 0.3 to the base, so they do not push
    // each other apart.
    const std::array<platform::core::Vec3, 3> offsets{{{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}}};
    // The index gives the name, 0 to A and 2 to C, and parts[2] is made the head below; reordering
    // the offsets would move the head.
    for (size_t i = 0; i < 3; ++i) parts[i] = MakePart(std::string(1, char('A' + i)), offsets[i]);

    model = &root->AddComponent<Quendrix::SkinnedMeshBoneCutter::BoneModel>();
    auto& builder = root->AddComponent<Quendrix::SkinnedMeshBoneCutter::BoneModelBuilder>();
    builder.RigLayer = platform::physics::LayerBit(kRig);
    builder.RigRoot = &rig;
    builder.SkinnedRenderersRoot = renderers;
    bodies = &root->AddComponent<Quendrix::DismemberDoll::DollRigidBodies>();
    resetter = &root->AddComponent<Quendrix::DismemberDoll::DollResetter>();
    colors = &root->AddComponent<Hacklands::ParticleColorSetter>();
    doll = &root->AddComponent<Quendrix::DismemberDoll::Doll>();
    doll->_resetter = resetter;
    doll->_boneModel = model;
    doll->_rootBody = base;
    // The base has no BodyPart, so the doll is told of it explicitly, both as root and as a rogue
    // body.
    doll->_rogueBodies = {base};
    doll->_rigidBodies = bodies;
    doll->_head = parts[2].part;
    doll->_colorSetter = colors;
    resetter->_root = &root->GetTransform();
    resetter->_bodies = bodies;

    // These calls are made for what they store in the components; their results are dropped. They
    // need the finished hierarchy and wiring, and they precede the step so that the first frame
    // finds the lists filled.
    builder.Build();
    model->GetBones();
    doll->GetParts();
    bodies->GetBodies();
    resetter->GetTransforms();
    world.Step();
  }

  // Applied when a body is created, so the world step that closes the constructor cannot make the
  // doll fall.
  static platform::physics::RigidBodySettings Kinematic() {
    platform::physics::RigidBodySettings s;
    s.isKinematic = true;
    return s;
  }

  // Builds one limb: a bone with a solid body jointed to the base, two child spheres for cutting
  // and for leaving the screen, and a mesh object under renderers. PopPart and BodyPart go on the
  // bone's object and are wired last, since they point to the rest.
  Part MakePart(const std::string& name, platform::core::Vec3 offset) {
    Part p{};
    auto& object = world.Create(name, &base->GetTransform());
    object.SetLayer(kRig);
    object.GetTransform().SetLocalPosition(offset);
    p.bone = &object.GetTransform();
    p.body = &object.AddComponent<platform::physics::RigidBody>(Kinematic());
    object.AddComponent<platform::physics::SphereCollider>(platform::physics::SphereColliderSettings{{}, 0.1f});
    platform::physics::CharacterJointSettings joint;
    joint.connectedBody = base;
    // An easily recognised number: a test reads 33 back to show that a rebuilt joint took over the
    // recorded settings.
    joint.swing1Limit.limit = 33;
    p.joint = &object.AddComponent<platform::physics::CharacterJoint>(joint);

    auto& slice = world.Create(name + "Slice", p.bone);
    slice.SetLayer(kSlice);
    // Centred on the bone with radius 0.15, so it reaches 0.05 beyond the solid sphere.
    slice.AddComponent<platform::physics::SphereCollider>(platform::physics::SphereColliderSettings{{}, 0.15f, true});
    auto& sliceable = slice.AddComponent<Quendrix::DismemberDoll::Sliceable>();
    sliceable.GetCollider();
    auto& trigger = world.Create(name + "Trigger", p.bone);
    trigger.SetLayer(kTrigger);
    trigger.AddComponent<platform::physics::SphereCollider>(platform::physics::SphereColliderSettings{{}, 0.15f, true});
    p.catcher = &trigger.AddComponent<Quendrix::Collisions::TriggerCatcher>();

    auto& meshObject = world.Create(name + "Mesh", renderers);
    auto& renderer = meshObject.AddComponent<platform::render::SkinnedMeshRenderer>();
    // The skin spans the joint, with the base on one side and the limb on the other, which are the
    // two sides a pop has to separate.
    renderer.SetBones({&base->GetTransform(), p.bone});
    renderer.SetRootBone(p.bone);
    p.mesh = &meshObject.AddComponent<Quendrix::SkinnedMeshBoneCutter::RendererBonePart>();
    p.mesh->GetRenderer();
    p.mesh->RigRoot = p.bone;

    p.pop = &object.AddComponent<PopPart>();
    p.pop->_joint = p.joint;
    p.pop->_rigidBody = p.body;
    p.pop->_boneSet = p.mesh;
    p.pop->_popForce = popForce;
    p.pop->_popTorque = popTorque;
    p.part = &object.AddComponent<BodyPart>();
    p.part->_onOffScreenLayers = platform::physics::LayerBit(kBorder);
    p.part->_floorLayers = platform::physics::LayerBit(kFloor);
    p.part->_sliceLayers = platform::physics::LayerBit(kShot);
    p.part->_sliceTrigger = &sliceable;
    p.part->_offScreenTrigger = p.catcher;
    p.part->_popPart = p.pop;
    p.part->HideOnSlice = false;
    p.part->_hitPrefab = burst;
    return p;
  }

  // Hands the doll to physics without gravity, so nothing moves unless pushed.
  void Release() {
    // May be called again after ResetDoll, which makes the bodies kinematic once more.
    doll->Activate();
    world.Step();
    // Gravity goes off before another step runs, so the freed bodies do not pick up any fall
    // speed.
    doll->EnableKinematic(false);
    doll->EnableGravity(false);
  }

  // Describes a cut by its near points only: the default step leads from (0, 0, -1) to (1, 0, -1).
  // The other members keep their defaults.
  static Quendrix::Slicer::SliceSegment Stroke(platform::core::Vec3 step) {
    Quendrix::Slicer::SliceSegment s;
    s.NearStart = {0, 0, -1};
    s.NearEnd = s.NearStart + step;
    return s;
  }
  // Calls the slice trigger directly, so no shot has to hit the part and its position does not
  // matter. The part's state still decides whether the cut counts.
  static void Slice(Part& p, platform::core::Vec3 step = {1, 0, 0}) { p.part->_sliceTrigger->Slice(Stroke(step)); }

  // A collider on `layer` to hand to a part's trigger handlers.
  platform::physics::Collider& ColliderOn(int layer) {
    auto& object = world.Create("Other" + std::to_string(layer));
    object.SetLayer(layer);
    // Far from the doll, so the collider meets a part only when a test passes it to a handler.
    // Each call creates another object.
    object.GetTransform().SetPosition({50, 50, 50});
    return object.AddComponent<platform::physics::SphereCollider>();
  }

  // Must come before physics, which is initialised from its engine.
  HeadlessWorld world;
  platform::physics::PhysicsWorld& physics;
  Quendrix::Variables::FloatVariable* popForce;
  Quendrix::Variables::FloatVariable* popTorque;
  const platform::scene::ObjectTemplate* burst;
  const platform::scene::ObjectTemplate* greenBurst;
  platform::scene::SceneObject* root;
  platform::physics::RigidBody* base;
  Transform* renderers;
  std::array<Part, 3> parts;
  Quendrix::SkinnedMeshBoneCutter::BoneModel* model;
  Quendrix::DismemberDoll::DollRigidBodies* bodies;
  Quendrix::DismemberDoll::DollResetter* resetter;
  Hacklands::ParticleColorSetter* colors;
  Quendrix::DismemberDoll::Doll* doll;
};

}  // namespace testing_support
