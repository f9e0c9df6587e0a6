#pragma once
#include <optional>
#include <vector>

#include "Quendrix/Scripts/TransformTools/TransformData.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform::scene {
class Transform;
}

namespace Quendrix::SkinnedMeshBoneCutter {

// A bone array and root bone to hand to a skinned renderer, with the local
// pose of those bones when the set was stored. Renderers are given a pointer
// to Bones, so handing a set over is a pointer swap.
class BoneSet {
 public:
  using Transform = platform::scene::Transform;
  using Renderer = platform::render::SkinnedMeshRenderer;
  using BoneArray = Renderer::BoneArray;
  using StoredData = std::optional<TransformTools::TransformData>;

  // Records the renderer's root bone, bone array and their local values.
  void StoreBones(Renderer* renderer);
  // Builds the rigid copy of the renderer's bones under a holder on `root`
  // and records it; a holder of an earlier build is destroyed first.
  void CreateFakeBones(Transform* root, Renderer* renderer);
  // Gives the renderer this set, first snapping the set's bones to the
  // renderer's current pose when `copyCurrentTransformValues`.
  void SetBones(Renderer* renderer, bool copyCurrentTransformValues);
  // Gives the renderer this set and writes the recorded local pose back.
  void RestoreBones(Renderer* renderer);

  static StoredData StoreOriginalValue(const Transform* trans);
  void StoreOriginalValues(const BoneArray& bones);
  static void RestoreValue(Transform* trans, const StoredData& storage);
  static void CopyTransform(const Transform* from, Transform* to);

  StoredData OriginalRootTransformData;
  std::vector<StoredData> OriginalBonesTransformData;
  Transform* RootBone = nullptr;
  BoneArray Bones;

 private:
  // The object the fake bones of the last build hang from; the next build destroys it.
  Transform* _fakeHolder = nullptr;
};

}  // namespace Quendrix::SkinnedMeshBoneCutter
