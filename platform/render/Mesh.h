#pragma once
// Triangle geometry: per-vertex positions, normals, texture coordinates and
// colours; triangle indices split into submeshes; for skinning, four bone
// influences per vertex and one bind pose per bone (the matrix that takes a
// mesh-space point into that bone's local space at rest). Every change bumps
// Version() so a GPU backend knows when to upload again.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/scene/DataAsset.h"

namespace platform::render {

// Up to four bones acting on one vertex; weights sum to 1 (unused slots weigh 0).
struct BoneWeight {
  std::array<uint16_t, 4> index{0, 0, 0, 0};
  std::array<float, 4> weight{1, 0, 0, 0};
};

// A range of the index list drawn as one part.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh : public scene::DataAsset {
 public:
  // Vertex attributes. Missing normals, uvs or colours are allowed (defaults:
  // computed normals after RecalculateNormals, uv 0, white).
  const std::vector<core::Vec3>& Positions() const { return positions_; }
  const std::vector<core::Vec3>& Normals() const { return normals_; }
  const std::vector<core::Vec2>& Uvs() const { return uvs_; }
  const std::vector<core::Rgba>& Colors() const { return colors_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
  const std::vector<BoneWeight>& BoneWeights() const { return boneWeights_; }
  const std::vector<core::Mat4>& BindPoses() const { return bindPoses_; }
  size_t VertexCount() const { return positions_.size(); }

  void SetPositions(std::vector<core::Vec3> positions);
  void SetNormals(std::vector<core::Vec3> normals);
  void SetUvs(std::vector<core::Vec2> uvs);
  void SetColors(std::vector<core::Rgba> colors);
  // Triangles (three indices each) as one submesh; indices past the vertex
  // count are dropped with their triangle, with a log line.
  void SetTriangles(std::vector<uint32_t> indices);

  // The lists themselves, for code that rebuilds a mesh often and keeps its
  // storage that way: `fill` edits them in place, then the triangles are
  // checked, the bounds recomputed and the mesh marked changed, as by the setters.
  struct Lists {
    std::vector<core::Vec3>& positions;
    std::vector<core::Vec3>& normals;
    std::vector<core::Vec2>& uvs;
    std::vector<core::Rgba>& colors;
    std::vector<uint32_t>& indices;
  };
  template <typename F>
  void Edit(F&& fill) {
    Lists lists{positions_, normals_, uvs_, colors_, indices_};
    fill(lists);
    TrianglesChanged();
    RecalculateBounds();
  }
  // Splits the index list into submeshes (ranges must lie in the list).
  void SetSubMeshes(std::vector<SubMesh> subMeshes);
  void SetBoneWeights(std::vector<BoneWeight> weights);
  void SetBindPoses(std::vector<core::Mat4> bindPoses);

  // Smooth normals: each vertex the normalised sum of its triangles' normals.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds_; }

  bool IsSkinned() const { return !boneWeights_.empty() && !bindPoses_.empty(); }
  uint32_t Version() const { return version_; }
  uint64_t Id() const { return id_; }

  Mesh();

 private:
  void Changed() { ++version_; }
  // Drops the triangles that index past the vertices and makes the rest one submesh.
  void TrianglesChanged();

  std::vector<core::Vec3> positions_;
  std::vector<core::Vec3> normals_;
  std::vector<core::Vec2> uvs_;
  std::vector<core::Rgba> colors_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<core::Mat4> bindPoses_;
  Bounds bounds_;
  uint32_t version_ = 1;
  uint64_t id_;
};

}  // namespace platform::render
