#pragma once
// Draws a skinned mesh deformed by an array of bone transforms: vertex v goes
// to the world as the weighted sum of bones[i].LocalToWorld * bindPose[i] * v.
// The bone array is a list of transforms; switching bones at run time swaps a
// pointer to an array its owner keeps (SetBones(const BoneArray*)), copies
// a new array into the renderer's own (SetBones(BoneArray)), or replaces
// single bones in the own array (SetBone). Each takes effect when the next
// frame is drawn: the frame gets the mesh's bone palette (one matrix per bind
// pose, from the bones in use) and the vertices are skinned on the GPU, so a
// switch changes palette entries and never the mesh's vertex data. A missing
// bone (nullptr or an index past the array) leaves its vertices at the
// renderer's own pose.
#include <vector>

#include "platform/render/Renderer.h"

namespace platform::scene {
class Transform;
}

namespace platform::render {

class Mesh;

class SkinnedMeshRenderer : public Renderer {
 public:
  using BoneArray = std::vector<scene::Transform*>;

  SkinnedMeshRenderer() : Renderer(RendererKind::SkinnedMesh) {}

  const Mesh* SharedMesh() const { return mesh_; }
  void SetSharedMesh(const Mesh* mesh) { mesh_ = mesh; }

  // The array in use: an external one, or the renderer's own.
  const BoneArray& Bones() const { return *bones_; }
  // Uses an array its owner keeps alive; nullptr goes back to the own array.
  void SetBones(const BoneArray* bones) { bones_ = bones ? bones : &ownBones_; }
  // Copies `bones` into the renderer's own array and uses it.
  void SetBones(BoneArray bones) {
    ownBones_ = std::move(bones);
    bones_ = &ownBones_;
  }
  // Replaces one bone of the array in use, in the renderer's own array: an
  // external array is first copied into it, so its owner's array is never
  // written. Once the own array has grown to the size, this allocates nothing.
  void SetBone(size_t index, scene::Transform* bone) {
    if (bones_ != &ownBones_) {
      ownBones_.assign(bones_->begin(), bones_->end());
      bones_ = &ownBones_;
    }
    if (index < ownBones_.size()) ownBones_[index] = bone;
  }
  // True while an external array is in use.
  bool UsesExternalBones() const { return bones_ != &ownBones_; }

  scene::Transform* RootBone() const { return rootBone_; }
  void SetRootBone(scene::Transform* root) { rootBone_ = root; }

 private:
  friend class RenderSystem;

  const Mesh* mesh_ = nullptr;
  BoneArray ownBones_;
  const BoneArray* bones_ = &ownBones_;
  scene::Transform* rootBone_ = nullptr;
};

}  // namespace platform::render
