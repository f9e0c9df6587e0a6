/*
 * Lays out one fixed doll for the bone cutter tests, so that they can name bones and count on slot
 * numbers. The constructor creates the transforms, then the renderers with their parts, and last
 * the node, model and builder that refer to them. It computes no cutting data; that happens in a
 * separate build step, so tests of the bone tree can use the bare rig.
 */
#pragma once
// A small humanoid rig split into three skinned renderers (torso, head, left
// arm) with their renderer parts, a bone model and its builder.
//
//   Doll
//     Rig (off the rig layer)
//       Hips - Spine - Chest - Neck - Head
//                        \---- ArmL - HandL
//       Hips - LegL
//     Renderers: Torso, HeadMesh, ArmMesh, ArmNode
#include <string>
#include <vector>

#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneModelBuilder.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBoneNode.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"

namespace testing_support {

// The scene owns everything created here and the pointers are only borrowed, so the scene must
// outlive the rig and a destroyed object must not be used through it.
struct SmallRig {
  // Bones are told apart by this layer. The Rig transform is not put on it, which is why Hips has
  // no parent in the bone tree.
  static constexpr int kRigLayer = 9;
  using Transform = platform::scene::Transform;
  using Part = Quendrix::SkinnedMeshBoneCutter::RendererBonePart;

  explicit SmallRig(platform::scene::Scene& scene) {
    doll = &scene.CreateObject("Doll").GetTransform();
    rig = &scene.CreateObject("Rig", doll).GetTransform();
    hips = Bone(scene, "Hips", rig, {0, 1, 0});
    spine = Bone(scene, "Spine", hips, {0, 0.3f, 0});
    chest = Bone(scene, "Chest", spine, {0, 0.3f, 0});
    // Neck is created before ArmL, and Spine before LegL. Tests compare the tree's bones in this
    // sibling order.
    neck = Bone(scene, "Neck", chest, {0, 0.3f, 0});
    head = Bone(scene, "Head", neck, {0, 0.15f, 0});
    armL = Bone(scene, "ArmL", chest, {0.2f, 0, 0});
    handL = Bone(scene, "HandL", armL, {0.3f, 0, 0});
    legL = Bone(scene, "LegL", hips, {0.1f, -0.1f, 0});
    armL->SetLocalEulerAngles({0, 0, -30});

    renderers = &scene.CreateObject("Renderers", doll).GetTransform();
    // Tests address the torso's bones by slot, with Neck at 3 and ArmL at 4, so new bones belong
    // at the end. Chest, Neck and ArmL are shared with the other parts, which gives the cuts
    // something to swap.
    torso = &MakePart(scene, "Torso", {hips, spine, chest, neck, armL, legL}, hips, hips);
    // The parts are created in the order torso, head, arm, the same order in which tests expect
    // the model to list and index them.
    headPart = &MakePart(scene, "HeadMesh", {neck, head}, neck, neck);
    arm = &MakePart(scene, "ArmMesh", {chest, armL, handL}, armL, armL);
    node = &scene.CreateObject("ArmNode", renderers).AddComponent<Quendrix::SkinnedMeshBoneCutter::RendererBoneNode>();
    node->RigRoot = armL;
    node->_partsToDetach = {arm};

    model = &doll->Object().AddComponent<Quendrix::SkinnedMeshBoneCutter::BoneModel>();
    builder = &doll->Object().AddComponent<Quendrix::SkinnedMeshBoneCutter::BoneModelBuilder>();
    builder->RigLayer = platform::physics::LayerBit(kRigLayer);
    builder->RigRoot = rig;
    builder->SkinnedRenderersRoot = renderers;
    builder->_model = model;
  }

  // Builds the cutting data and fills the model, as the template does.
  void Build() {
    // May be called again on a built rig: the parts then get new fake bones and lists in place of
    // the old ones.
    builder->Build();
    model->GetBones();
  }

  static Transform* Bone(platform::scene::Scene& scene, const std::string& name, Transform* parent,
                         platform::core::Vec3 local) {
    auto& object = scene.CreateObject(name, parent);
    object.SetLayer(kRigLayer);
    object.GetTransform().SetLocalPosition(local);
    return &object.GetTransform();
  }

  // New objects go below the renderers transform, so that has to exist before the first call.
  Part& MakePart(platform::scene::Scene& scene, const std::string& name, std::vector<Transform*> bones,
                 Transform* rootBone, Transform* rigRoot) {
    auto& object = scene.CreateObject(name, renderers);
    auto& renderer = object.AddComponent<platform::render::SkinnedMeshRenderer>();
    renderer.SetBones(std::move(bones));
    renderer.SetRootBone(rootBone);
    auto& part = object.AddComponent<Part>();
    part.GetRenderer();
    part.RigRoot = rigRoot;
    return part;
  }

  Transform* doll;
  Transform* rig;
  Transform *hips, *spine, *chest, *neck, *head, *armL, *handL, *legL;
  Transform* renderers;
  Part* torso;
  Part* headPart;
  Part* arm;
  Quendrix::SkinnedMeshBoneCutter::RendererBoneNode* node;
  Quendrix::SkinnedMeshBoneCutter::BoneModel* model;
  Quendrix::SkinnedMeshBoneCutter::BoneModelBuilder* builder;
};

}  // namespace testing_support
