/*
 * Builds complete zombies out of fixed tables and registers that builder as a reusable object
 * template. InstallZombie loads the shared assets once and hands them to a factory; each instance
 * then runs BuildZombie, which lays out the bones, adds bodies and joints, gives each part its
 * triggers, blood, mesh and gore, links legs and torso, and ends with the components' own
 * gathering steps. A Build record carries pointers from stage to stage, indexed by bone or by part
 * kind, so the order matters: bones before bodies, joints before parts, fake bones before wound
 * caps.
 */
#include "content/ZombieTemplate.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/CutPart.h"
#include "Scripts/DismemberDoll/CutParts.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/DismemberDoll/DollBuilder.h"
#include "Scripts/DismemberDoll/DollResetter.h"
#include "Scripts/DismemberDoll/DollRigidBodies.h"
#include "Scripts/DismemberDoll/PopPart.h"
#include "Scripts/DismemberDoll/Sliceable.h"
#include "Scripts/Hacklands/ParticleColorSetter.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/SliceStats/StatTracker.h"
#include "Scripts/MaterialTools/MaterialBlinker.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneModelBuilder.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "content/SavedRecord.h"
#include "content/ZombieBloodBurst.h"
#include "content/ZombieLooks.h"
#include "content/ZombieMeshes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

namespace content {

namespace {

using namespace Quendrix::DismemberDoll;
using platform::core::Vec3;
using platform::physics::CharacterJoint;
using platform::physics::CharacterJointSettings;
using platform::physics::RigidBody;
using platform::scene::SceneObject;
using platform::scene::Transform;
using Quendrix::Variables::FloatVariable;
using Z = ZombieBone;
namespace cutter = Quendrix::SkinnedMeshBoneCutter;

// The shared assets every zombie of a registry refers to.
struct ZombieAssets {
  ZombieMeshSet meshes;
  ZombieLookSet looks;
  ZombieBloodBursts bursts;
  platform::render::Material* blink = nullptr;
  // The player's settings, found by name; absent where the registry has no record (shown).
  Quendrix::DataAssets::PrefsToggle* bloodShown = nullptr;
  Quendrix::DataAssets::PrefsToggle* flashes = nullptr;
  // The tuning values are pointers to registry variables, not numbers, so the zombies built from
  // these assets refer to the same variables.
  FloatVariable* popForce = nullptr;
  FloatVariable* popTorque = nullptr;
  FloatVariable* goreForce = nullptr;
  FloatVariable* goreTorque = nullptr;
  FloatVariable* goreLifeTime = nullptr;
  // The statistics counted per kind of part sliced (none where the game has no statistics).
  Hacklands::SliceStat* stats[kZombiePartCount] = {};
};

// Finds a tuning value by name, or creates it with the given default. A variable already
// registered under that name wins, and the default is then ignored.
FloatVariable& Value(platform::scene::AssetRegistry& assets, const char* name, float value) {
  if (auto* v = assets.Find<FloatVariable>(name)) return *v;
  return assets.Create<FloatVariable>(name, value);
}

ZombieAssets LoadAssets(platform::scene::AssetRegistry& assets) {
  ZombieAssets a;
  a.meshes = ZombieMeshes(assets);
  a.looks = ZombieLooks(assets);
  a.bursts = ZombieBloodBurstTemplates(assets);
  a.blink = assets.Find<platform::render::Material>("ZombieBlink");
  // Created only when the name is free, so installing a second kind of zombie in the same registry
  // reuses the material.
  if (!a.blink)
    a.blink = &assets.Create<platform::render::Material>("ZombieBlink", platform::render::ShaderKind::Unlit,
                                                         platform::core::Rgba(1, 0.9f, 0.9f, 1));
  a.bloodShown = assets.Require<Quendrix::DataAssets::PrefsToggle>(kBloodShownSetting);
  a.flashes = assets.Require<Quendrix::DataAssets::PrefsToggle>(kFlashesSetting);
  // The pop force multiplies the stroke's step on the near plane (a few centimetres a frame).
  a.popForce = &Value(assets, "ZombiePopForce", 20);
  a.popTorque = &Value(assets, "ZombiePopTorque", 0.6f);
  a.goreForce = &Value(assets, "ZombieGorePopForce", 0.4f);
  a.goreTorque = &Value(assets, "ZombieGorePopTorque", 0.02f);
  a.goreLifeTime = &Value(assets, "ZombieGoreLifeTime", 2.5f);
  // Indexed by ZombiePartKind, so the names must stay in the order of that enum: index 2 is ArmL
  // and has to be the left arm's statistic.
  constexpr const char* kStats[kZombiePartCount] = {"HeadStat",     "TorsoStat",   "LeftArmStat",
                                                    "RightArmStat", "LeftLegStat", "RightLegStat"};
  for (int kind = 0; kind < kZombiePartCount; ++kind)
    a.stats[kind] = assets.Require<Hacklands::SliceStat>(kStats[kind]);
  return a;
}

// How one body of the ragdoll is shaped and jointed to its parent body.
struct BodySpec {
  Z bone;
  float mass;
  enum Shape { Box, Capsule, Sphere } shape;
  Vec3 center;
  // A box is centred on its full size: the Hips box, 0.22 high round y = 0.02, runs from -0.09 to
  // 0.13 in the bone's space.
  Vec3 size;  // box: full size; capsule: (radius, height, axis); sphere: (radius, -, -)
  // Must name a bone that has a row of its own in the table, or the joint is given a null body to
  // connect to.
  Z jointTo;  // the parent body (the bone itself: none)
  Vec3 axis;  // twist axis, own local space
  Vec3 swingAxis;
  float lowTwist, highTwist, swing1, swing2;
};

// Only 11 of the 17 bones get a body. Spine, Neck, hands and feet have none, so joints reach past
// them: Chest is joined straight to Hips, and Head to Chest. The bodiless bones simply ride on
// their parent transforms. Code that looks up a body by bone must expect null for those six.
const std::array<BodySpec, 11>& Bodies() {
  // clang-format off
  static const std::array<BodySpec, 11> specs{{
      // bone, mass, shape, centre, size;
      //   joined to, twist axis, swing axis, low and high twist, swing 1, swing 2
      {Z::Hips,      4,    BodySpec::Box,     {0, 0.02f, 0},             {0.34f, 0.22f, 0.2f},
       Z::Hips,      {},         {},        0,   0,  0,  0},
      {Z::Chest,     4,    BodySpec::Box,     {0, 0.1f, 0},              {0.42f, 0.32f, 0.22f},
       Z::Hips,      {0, 1, 0},  {1, 0, 0}, -20, 20, 25, 20},
      {Z::Head,      1.5f, BodySpec::Sphere,  {0, 0.12f, -0.01f},        {0.12f, 0, 0},
       Z::Chest,     {0, 1, 0},  {1, 0, 0}, -40, 40, 35, 30},
      {Z::UpperArmL, 1,    BodySpec::Capsule, {0.015f, -0.03f, -0.14f},  {0.055f, 0.36f, 2},
       Z::Chest,     {0, 0, -1}, {0, 1, 0}, -50, 50, 70, 60},
      {Z::LowerArmL, 0.8f, BodySpec::Capsule, {0, -0.01f, -0.17f},       {0.045f, 0.4f, 2},
       Z::UpperArmL, {0, 0, -1}, {1, 0, 0}, -10, 10, 80, 10},
      {Z::UpperArmR, 1,    BodySpec::Capsule, {-0.01f, -0.05f, -0.125f}, {0.055f, 0.34f, 2},
       Z::Chest,     {0, 0, -1}, {0, 1, 0}, -50, 50, 70, 60},
      {Z::LowerArmR, 0.8f, BodySpec::Capsule, {0, -0.015f, -0.16f},      {0.045f, 0.38f, 2},
       Z::UpperArmR, {0, 0, -1}, {1, 0, 0}, -10, 10, 80, 10},
      {Z::UpperLegL, 2,    BodySpec::Capsule, {0, -0.215f, 0.01f},       {0.075f, 0.5f, 1},
       Z::Hips,      {0, -1, 0}, {1, 0, 0}, -20, 20, 60, 25},
      {Z::LowerLegL, 1.5f, BodySpec::Capsule, {0, -0.24f, 0},            {0.06f, 0.52f, 1},
       Z::UpperLegL, {0, -1, 0}, {1, 0, 0}, -5,  5,  70, 5},
      {Z::UpperLegR, 2,    BodySpec::Capsule, {-0.01f, -0.21f, -0.015f}, {0.075f, 0.5f, 1},
       Z::Hips,      {0, -1, 0}, {1, 0, 0}, -20, 20, 60, 25},
      {Z::LowerLegR, 1.5f, BodySpec::Capsule, {0, -0.24f, 0.015f},       {0.06f, 0.52f, 1},
       Z::UpperLegR, {0, -1, 0}, {1, 0, 0}, -5,  5,  70, 5},
  }};
  // clang-format on
  return specs;
}

// Where each body part is: the bone carrying its body and what its mesh is.
struct PartSpec {
  // Chooses the mesh, the statistic and the slot in the per-part arrays; the row's position in the
  // table does not matter for these.
  ZombiePartKind kind;
  const char* name;
  // The bone that leaves with the part. It must have both a body and a joint in Bodies(), because
  // BuildPart gives them to the PopPart.
  Z bone;
  BodySpec::Shape triggerShape;
  Vec3 triggerCenter;
  Vec3 triggerSize;
};

const std::array<PartSpec, kZombiePartCount>& Parts() {
  static const std::array<PartSpec, kZombiePartCount> specs{{
      {ZombiePartKind::Head, "Head", Z::Head, BodySpec::Sphere, {0, 0.12f, -0.01f}, {0.15f, 0, 0}},
      {ZombiePartKind::Torso, "Torso", Z::Chest, BodySpec::Box, {0, 0.08f, 0}, {0.44f, 0.36f, 0.26f}},
      {ZombiePartKind::ArmL, "ArmL", Z::UpperArmL, BodySpec::Capsule, {0.015f, -0.03f, -0.15f}, {0.08f, 0.4f, 2}},
      {ZombiePartKind::ArmR, "ArmR", Z::UpperArmR, BodySpec::Capsule, {-0.01f, -0.05f, -0.13f}, {0.08f, 0.38f, 2}},
      {ZombiePartKind::LegL, "LegL", Z::UpperLegL, BodySpec::Capsule, {0, -0.2f, 0.01f}, {0.1f, 0.5f, 1}},
      {ZombiePartKind::LegR, "LegR", Z::UpperLegR, BodySpec::Capsule, {-0.01f, -0.2f, -0.015f}, {0.1f, 0.5f, 1}},
  }};
  return specs;
}

// Reads only the fields of size that the shape uses, so a sphere's y and z are ignored. A
// capsule's z is an axis index stored as a float: 1 runs along Y for the hanging legs, 2 along Z
// for the arms stretched forward.
void AddShape(SceneObject& object, BodySpec::Shape shape, Vec3 center, Vec3 size, bool trigger) {
  switch (shape) {
    case BodySpec::Box:
      object.AddComponent<platform::physics::BoxCollider>(
          platform::physics::BoxColliderSettings{center, size, trigger});
      break;
    case BodySpec::Capsule:
      object.AddComponent<platform::physics::CapsuleCollider>(
          platform::physics::CapsuleColliderSettings{center, size.x, size.y, int(size.z), trigger});
      break;
    case BodySpec::Sphere:
      object.AddComponent<platform::physics::SphereCollider>(
          platform::physics::SphereColliderSettings{center, size.x, trigger});
      break;
  }
}

// At 40 particles a second living at most 0.6 seconds, about 24 are alive at once, so the limit of
// 40 leaves room and does not thin the stream.
platform::render::ParticleSettings StumpBlood() {
  platform::render::ParticleSettings s;
  s.Looping = true;
  s.EmissionRate = 40;
  s.StartLifetime = {0.3f, 0.6f};
  s.StartSpeed = {1.0f, 2.2f};
  s.StartSize = {0.02f, 0.05f};
  s.GravityModifier = 1;
  s.Angle = 15;
  s.Radius = 0.03f;
  s.MaxParticles = 40;
  s.EndSizeFactor = 0.5f;
  return s;
}

// Everything one instance's builder needs to find again while it wires.
struct Build {
  Build(platform::scene::Scene& s, const ZombieAssets& a, const ZombieSettings& z) : scene(s), assets(a), settings(z) {}
  // Scene, assets and settings are held by reference, so a Build must not outlive the BuildZombie
  // call that made it.
  platform::scene::Scene& scene;
  const ZombieAssets& assets;
  const ZombieSettings& settings;
  SceneObject* root = nullptr;
  std::array<Transform*, kZombieBoneCount> bones{};
  // Indexed by bone, with null for bones that have no body.
  std::array<RigidBody*, kZombieBoneCount> bodies{};
  // Indexed by bone, with null for bodiless bones and for Hips, which is the root of the joint
  // tree.
  std::array<CharacterJoint*, kZombieBoneCount> joints{};
  std::array<PopPart*, kZombiePartCount> popParts{};
  std::array<BodyPart*, kZombiePartCount> bodyParts{};
  std::array<cutter::RendererBonePart*, kZombiePartCount> boneParts{};
  // Every cap of the zombie, gathered so that the colour setter can reach them all.
  std::vector<platform::render::Renderer*> woundCaps;
  std::vector<platform::render::ParticleSystem*> blood;
  std::vector<RigidBody*> rogue;
};

// Creates the bone objects under a "Rig" container. The parent is looked up in the bones made so
// far, which works only because the table lists parents before children; a child placed earlier
// would get a null parent.
void BuildRig(Build& b) {
  Transform& rig = b.scene.CreateObject("Rig", &b.root->GetTransform()).GetTransform();
  for (int i = 0; i < kZombieBoneCount; ++i) {
    const ZombieBoneDef& def = ZombieBones()[size_t(i)];
    Transform* parent = def.parent < 0 ? &rig : b.bones[size_t(def.parent)];
    SceneObject& bone = b.scene.CreateObject(def.name, parent);
    bone.SetLayer(b.settings.layers.rig);
    bone.GetTransform().SetLocalPosition(def.offset);
    b.bones[size_t(i)] = &bone.GetTransform();
  }
}

// Works in two passes: all bodies first, then the joints, so a joint finds its connected body
// wherever that row stands in the table.
void BuildBodies(Build& b) {
  for (const BodySpec& spec : Bodies()) {
    SceneObject& bone = b.bones[size_t(spec.bone)]->Object();
    auto& body = bone.AddComponent<RigidBody>(platform::physics::RigidBodySettings{spec.mass, 0, 0.05f, true, true});
    AddShape(bone, spec.shape, spec.center, spec.size, false);
    b.bodies[size_t(spec.bone)] = &body;
  }
  for (const BodySpec& spec : Bodies()) {
    // A row joined to itself marks the root body. Only Hips does this, and its joint entry stays
    // null.
    if (spec.jointTo == spec.bone) continue;
    CharacterJointSettings joint;
    joint.connectedBody = b.bodies[size_t(spec.jointTo)];
    joint.axis = spec.axis;
    joint.swingAxis = spec.swingAxis;
    joint.lowTwistLimit.limit = spec.lowTwist;
    joint.highTwistLimit.limit = spec.highTwist;
    joint.swing1Limit.limit = spec.swing1;
    joint.swing2Limit.limit = spec.swing2;
    joint.enableProjection = true;
    b.joints[size_t(spec.bone)] = &b.bones[size_t(spec.bone)]->Object().AddComponent<CharacterJoint>(joint);
  }
  // These are the five bodies that no PopPart holds: six of the eleven sit on the bones named in
  // Parts(), and the rest are listed here for the doll. A body added to the table without a part
  // belongs in this list as well.
  b.rogue = {b.bodies[size_t(Z::Hips)], b.bodies[size_t(Z::LowerArmL)], b.bodies[size_t(Z::LowerArmR)],
             b.bodies[size_t(Z::LowerLegL)], b.bodies[size_t(Z::LowerLegR)]};
}

// Makes the skinned mesh object of one part under the common renderers node, not under its bone.
// The mesh still follows the rig, since skinning takes its pose from the bone array.
cutter::RendererBonePart& BuildRenderer(Build& b, Transform& renderers, const PartSpec& spec) {
  SceneObject& object = b.scene.CreateObject(std::string(spec.name) + "Mesh", &renderers);
  auto& renderer = object.AddComponent<platform::render::SkinnedMeshRenderer>();
  renderer.SetSharedMesh(b.assets.meshes.parts[int(spec.kind)]);
  // A look given in the settings replaces the classic one for all six parts.
  renderer.SetSharedMaterial(b.settings.look ? b.settings.look : b.assets.looks.classic);
  platform::render::SkinnedMeshRenderer::BoneArray bones;
  // Vertex weights refer to bones by index, so the transforms must be pushed in the mesh's own
  // order; another order would bend the mesh round the wrong joints.
  for (Z bone : b.assets.meshes.bones[int(spec.kind)]) bones.push_back(b.bones[size_t(bone)]);
  renderer.SetBones(std::move(bones));
  renderer.SetRootBone(b.bones[size_t(spec.bone)]);
  auto& part = object.AddComponent<cutter::RendererBonePart>();
  part.GetRenderer();
  part.RigRoot = b.bones[size_t(spec.bone)];
  auto& blinker = object.AddComponent<Quendrix::MaterialTools::MaterialBlinker>();
  blinker._blinkMaterial = b.assets.blink;
  blinker.DisableRendererAfterBlink = false;
  blinker.GetRenderers();
  return part;
}

// Makes the two loose lumps a part throws out when it is cut, which comes to 12 for the whole
// zombie. The CutParts component sits on the part's bone, while the pieces are separate objects
// under the root.
CutParts& BuildGore(Build& b, SceneObject& holder, const PartSpec& spec) {
  auto& cutParts = holder.AddComponent<CutParts>();
  for (int i = 0; i < 2; ++i) {
    SceneObject& piece = b.scene.CreateObject(std::string(spec.name) + "Gore", &b.root->GetTransform());
    piece.SetLayer(b.settings.layers.gore);
    // The pieces hang from the root, so their place is the bone's root-relative rest position and
    // not its local offset. Both start at the same point inside the ragdoll, which relies on
    // ApplyZombieLayerRules stopping gore from meeting gore or the rig.
    piece.GetTransform().SetLocalPosition(ZombieRestPosition(spec.bone));
    auto& renderer = piece.AddComponent<platform::render::MeshRenderer>(b.assets.meshes.gore, b.assets.looks.gore);
    // Hidden while the zombie is whole; the renderer is handed to the CutPart below.
    renderer.SetEnabled(false);
    auto& body = piece.AddComponent<RigidBody>(platform::physics::RigidBodySettings{0.1f, 0.2f, 0.05f, true, true});
    piece.AddComponent<platform::physics::SphereCollider>(platform::physics::SphereColliderSettings{{}, 0.04f, false});
    auto& cut = piece.AddComponent<CutPart>();
    cut._rigidBody = &body;
    cut._renderer = &renderer;
    cut._lifeTime = b.assets.goreLifeTime;
    cut._popForce = b.assets.goreForce;
    cut._popTorque = b.assets.goreTorque;
    cutParts._parts.push_back(&cut);
  }
  return cutParts;
}

// Assembles everything one part needs round its bone. The bone must already have its body and
// joint, and the mesh object is made before the PopPart and BodyPart that point to it.
void BuildPart(Build& b, Transform& renderers, const PartSpec& spec) {
  const ZombieLayers& layers = b.settings.layers;
  Transform& bone = *b.bones[size_t(spec.bone)];

  SceneObject& slice = b.scene.CreateObject(std::string(spec.name) + "Slice", &bone);
  slice.SetLayer(layers.slice);
  AddShape(slice, spec.triggerShape, spec.triggerCenter, spec.triggerSize, true);
  auto& sliceable = slice.AddComponent<Sliceable>();

  // The same shape as the slice trigger, but on a second object, because an object has a single
  // layer and the two triggers must answer to different ones.
  SceneObject& trigger = b.scene.CreateObject(std::string(spec.name) + "Trigger", &bone);
  trigger.SetLayer(layers.trigger);
  AddShape(trigger, spec.triggerShape, spec.triggerCenter, spec.triggerSize, true);
  auto& catcher = trigger.AddComponent<Quendrix::Collisions::TriggerCatcher>();

  SceneObject& bloodObject = b.scene.CreateObject(std::string(spec.name) + "Blood", &bone);
  // Turns the emitter's +Z onto the bone's -Y, which is straight down in the rest pose, where
  // bones have no rotation. As a child of the bone, the stream swings with it afterwards.
  bloodObject.GetTransform().SetLocalRotation(platform::core::FromToRotation({0, 0, 1}, {0, -1, 0}));
  auto& blood = bloodObject.AddComponent<platform::render::ParticleSystem>(StumpBlood());
  b.blood.push_back(&blood);

  cutter::RendererBonePart& bonePart = BuildRenderer(b, renderers, spec);
  auto& pop = bone.Object().AddComponent<PopPart>();
  // Neither this nor the body below is null, since no part in Parts() is carried by Hips or by a
  // bodiless bone.
  pop._joint = b.joints[size_t(spec.bone)];
  pop._rigidBody = b.bodies[size_t(spec.bone)];
  pop._boneSet = &bonePart;
  pop._popForce = b.assets.popForce;
  pop._popTorque = b.assets.popTorque;

  auto& part = bone.Object().AddComponent<BodyPart>();
  part._onOffScreenLayers = platform::physics::LayerBit(layers.border);
  part._floorLayers = platform::physics::LayerBit(layers.floor);
  part._sliceLayers = platform::physics::LayerBit(layers.shot);
  part._sliceTrigger = &sliceable;
  part._offScreenTrigger = &catcher;
  part._popPart = &pop;
  // The blinker was added to the mesh object by BuildRenderer, so it is fetched from there and not
  // from the bone.
  part._blinker = bonePart.Object().GetComponent<Quendrix::MaterialTools::MaterialBlinker>();
  part._cutParts = &BuildGore(b, bone.Object(), spec);
  // The same particle system is also in b.blood, which gives the colour setter access to it.
  part._particleSystems = {&blood};
  part._hitPrefab = b.assets.bursts.red;
  part._hitPrefabGreen = b.assets.bursts.green;
  part._bloodShown = b.assets.bloodShown;
  part._flashes = b.assets.flashes;

  // A game without statistics has null here, and the part then simply gets no tracker.
  if (Hacklands::SliceStat* stat = b.assets.stats[int(spec.kind)]) {
    auto& tracker = bone.Object().AddComponent<Hacklands::StatTracker>();
    tracker._bodyPart = &part;
    tracker._stat = stat;
  }

  // Stored by kind for LinkParts and BuildWoundCaps, which look up other parts and therefore run
  // only after every part is built.
  b.popParts[size_t(spec.kind)] = &pop;
  b.boneParts[size_t(spec.kind)] = &bonePart;
  b.bodyParts[size_t(spec.kind)] = &part;
}

// The legs are one sibling group: once both are off, the upper body breaks
// free of the pelvis as well.
void LinkParts(Build& b) {
  PopPart* legL = b.popParts[size_t(ZombiePartKind::LegL)];
  PopPart* legR = b.popParts[size_t(ZombiePartKind::LegR)];
  // Each leg lists the other, never itself, and both lists start out equal.
  legL->_siblings = legL->_attachedSiblings = {legR};
  legR->_siblings = legR->_attachedSiblings = {legL};
  // The torso's joint is the one tying Chest to Hips. Both legs list it, because either of them
  // may be the last to go.
  legL->_stepChildren = legR->_stepChildren = {b.popParts[size_t(ZombiePartKind::Torso)]};
}

// The fake copy of `bone` that `part`'s mesh follows once it is cut (its own
// root bone is its own copy).
Transform& FakeBone(const Build& b, ZombiePartKind part, Z bone) {
  const auto& bones = b.assets.meshes.bones[int(part)];
  // FakeBones.Bones is read as parallel to the mesh's bone list. A bone the part is not skinned to
  // gives an index equal to the list's size, so at() throws instead of returning a wrong
  // transform.
  const size_t i = size_t(std::find(bones.begin(), bones.end(), bone) - bones.begin());
  return *b.boneParts[size_t(part)]->FakeBones.Bones.at(i);
}

// One hidden cap on `on`, shown by the cut of each part in `shownBy`.
platform::render::Renderer& AddWoundCap(Build& b, ZombieWound wound, Transform& on,
                                        std::initializer_list<ZombiePartKind> shownBy) {
  // The cap gets no local offset, because its mesh is already expressed in the rest frame of the
  // bone it rides on. Hanging it from a different bone would shift it.
  SceneObject& object = b.scene.CreateObject(on.Object().Name() + "Wound", &on);
  auto& cap =
      object.AddComponent<platform::render::MeshRenderer>(b.assets.meshes.wounds[int(wound)], b.assets.looks.wound);
  cap.SetEnabled(false);
  // One cap may be listed by several parts, so the cut of any of them can reveal it.
  for (ZombiePartKind part : shownBy) b.boneParts[size_t(part)]->WoundCaps.push_back(&cap);
  b.woundCaps.push_back(&cap);
  return cap;
}

// Closed wounds on both sides of every cut, on the fake bones the severed
// piece follows and on the bones of the stump. Cutting the torso takes the
// hips' mesh with it: the legs left behind show their own caps, the torso
// shows the leg holes on its fake hips, and the caps a leg's cut left, or
// will leave, on the real hips stay off until the reset.
void BuildWoundCaps(Build& b) {
  using K = ZombiePartKind;
  using W = ZombieWound;
  // The Neck stays with the body when the Head bone leaves, so the severed side needs the head's
  // own fake neck and the stump uses the real one.
  AddWoundCap(b, W::HeadPiece, FakeBone(b, K::Head, Z::Neck), {K::Head});
  AddWoundCap(b, W::HeadStump, *b.bones[size_t(Z::Neck)], {K::Head});
  struct Side {
    K arm, leg;
    W armPiece, armStump, legPiece, legStump;
    Z upperArm, upperLeg;
  };
  // Each side adds five caps, which with the two of the head makes 12 from only 10 wound meshes:
  // each leg stump mesh is used twice, on the real hips and on the torso's fake hips.
  for (const Side& side :
       {Side{K::ArmL, K::LegL, W::ArmLPiece, W::ArmLStump, W::LegLPiece, W::LegLStump, Z::UpperArmL, Z::UpperLegL},
        Side{K::ArmR, K::LegR, W::ArmRPiece, W::ArmRStump, W::LegRPiece, W::LegRStump, Z::UpperArmR, Z::UpperLegR}}) {
    // The upper arm is the root bone of its part and leaves with it, so the piece's cap can ride
    // on the real bone; the same holds for the upper leg below.
    AddWoundCap(b, side.armPiece, *b.bones[size_t(side.upperArm)], {side.arm});
    AddWoundCap(b, side.armStump, *b.bones[size_t(Z::Chest)], {side.arm});
    AddWoundCap(b, side.legPiece, *b.bones[size_t(side.upperLeg)], {side.leg, K::Torso});
    auto& hips = AddWoundCap(b, side.legStump, *b.bones[size_t(Z::Hips)], {side.leg});
    // Needs the reference returned by AddWoundCap: the leg lists this cap as one to show, the
    // torso as one to lose.
    b.boneParts[size_t(K::Torso)]->LostCaps.push_back(&hips);
    AddWoundCap(b, side.legStump, FakeBone(b, K::Torso, Z::Hips), {K::Torso});
  }
}

// Runs the stages in dependency order, then adds the root components and wires them to what the
// stages left in the Build record. The gathering calls come last, when the objects they work on
// exist.
SceneObject& BuildZombie(platform::scene::Scene& scene, const ZombieAssets& assets, const ZombieSettings& settings) {
  Build b(scene, assets, settings);
  b.root = &scene.CreateObject(settings.name);
  BuildRig(b);
  BuildBodies(b);
  Transform& renderers = scene.CreateObject("Renderers", &b.root->GetTransform()).GetTransform();
  for (const PartSpec& spec : Parts()) BuildPart(b, renderers, spec);
  LinkParts(b);

  auto& model = b.root->AddComponent<cutter::BoneModel>();
  auto& modelBuilder = b.root->AddComponent<cutter::BoneModelBuilder>();
  modelBuilder.RigLayer = settings.layers.RigMask();
  // The parent of Hips is the "Rig" container made by BuildRig, so the builder starts from the
  // node above the whole skeleton.
  modelBuilder.RigRoot = &b.bones[size_t(Z::Hips)]->Parent()->Object().GetTransform();
  modelBuilder.SkinnedRenderersRoot = &renderers;
  modelBuilder._model = &model;
  auto& bodies = b.root->AddComponent<DollRigidBodies>();
  auto& resetter = b.root->AddComponent<DollResetter>();
  auto& colors = b.root->AddComponent<Hacklands::ParticleColorSetter>();
  colors._particles = b.blood;
  auto& doll = b.root->AddComponent<Doll>();
  doll._resetter = &resetter;
  doll._boneModel = &model;
  doll._rootBody = b.bodies[size_t(Z::Hips)];
  doll._rogueBodies = b.rogue;
  doll._rigidBodies = &bodies;
  doll._head = b.bodyParts[size_t(ZombiePartKind::Head)];
  doll._offScreen = settings.offScreen;
  doll._colorSetter = &colors;
  b.root->AddComponent<DollBuilder>()._doll = &doll;
  resetter._root = &b.root->GetTransform();
  resetter._bodies = &bodies;

  // The authoring steps, in the order an artist runs them on the template.
  modelBuilder.Build();
  // Has to follow modelBuilder.Build(), since it looks up fake bones, and to precede the next
  // line, which copies the list of caps it fills.
  BuildWoundCaps(b);
  colors._woundCaps = b.woundCaps;
  colors._woundRed = assets.looks.wound;
  colors._woundGreen = assets.looks.woundGreen;
  colors._woundBloodless = assets.looks.woundBloodless;
  colors._bloodShown = assets.bloodShown;
  model.GetBones();
  for (auto* s : b.root->GetComponentsInChildren<Sliceable>(true)) s->GetCollider();
  doll.GetParts();
  bodies.GetBodies();
  // Called after the wound caps are added, when every object this function creates is in the
  // hierarchy.
  resetter.GetTransforms();
  // Comes last because the particles, caps, materials and blood setting it may draw on are all
  // assigned above.
  colors.Refresh();
  return *b.root;
}

}  // namespace

// Registers the zombie under settings.name and returns its template. If a template of that name
// exists it is returned as it is and the new settings are ignored, so a variant with another look
// or other layers needs its own name.
const platform::scene::ObjectTemplate& InstallZombie(platform::scene::AssetRegistry& assets,
                                                     const ZombieSettings& settings) {
  if (auto* existing = assets.Find<platform::scene::ObjectTemplate>(settings.name)) return *existing;
  // Loaded once per template and shared by its instances. The factory holds the shared pointer and
  // a copy of the settings, since it runs long after this call has returned; whatever the settings
  // point to must live as long as the template.
  auto shared = std::make_shared<ZombieAssets>(LoadAssets(assets));
  return assets.Create<platform::scene::ObjectTemplate>(
      settings.name, [shared, settings](platform::scene::Scene& scene) -> SceneObject& {
        return BuildZombie(scene, *shared, settings);
      });
}

}  // namespace content
