/*
 * Holds a mesh's vertex arrays, triangle indices and submesh ranges, and keeps the indices within
 * the vertex list. Positions must be set before triangles, because triangles naming absent
 * vertices are removed for good. Submeshes come last, as a new triangle list resets them to one
 * range. Replacing positions refreshes the bounds but leaves the normals alone.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"

namespace platform::render {

namespace {
uint64_t NextId() {
  // Atomic, so meshes made on different threads get different ids; 0 is not handed out at the
  // start.
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextId()) {}

void Mesh::SetPositions(std::vector<core::Vec3> positions) {
  positions_ = std::move(positions);
  // The new list may be shorter, so existing triangles are checked again, which also resets the
  // submeshes.
  if (!indices_.empty()) TrianglesChanged();
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<core::Vec3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetUvs(std::vector<core::Vec2> uvs) {
  uvs_ = std::move(uvs);
  Changed();
}

void Mesh::SetColors(std::vector<core::Rgba> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
  indices_ = std::move(indices);
  TrianglesChanged();
}

void Mesh::TrianglesChanged() {
  const size_t n = positions_.size();
  const size_t whole = indices_.size() / 3 * 3;
  size_t kept = 0;
  // Compacts in place: kept never passes i, so no unread index is overwritten.
  for (size_t i = 0; i < whole; i += 3) {
    if (indices_[i] >= n || indices_[i + 1] >= n || indices_[i + 2] >= n) continue;
    indices_[kept++] = indices_[i];
    indices_[kept++] = indices_[i + 1];
    indices_[kept++] = indices_[i + 2];
  }
  // Rounding up counts a leftover partial triangle as one: 8 indices with one bad triangle keep 3,
  // and (8 - 3 + 2) / 3 reports 2.
  if (kept != indices_.size())
    core::Log::Warn("Mesh: " + Name() + " dropped " + std::to_string((indices_.size() - kept + 2) / 3) +
                    " triangle(s) with indices outside its " + std::to_string(n) + " vertices");
  indices_.resize(kept);
  subMeshes_.assign(1, SubMesh{0, uint32_t(indices_.size())});
  Changed();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
  const uint32_t total = uint32_t(indices_.size());
  for (SubMesh& s : subMeshes) {
    // Clamping the start first keeps the subtraction below from wrapping. With 12 indices, a range
    // of 10 from 9 is cut to 3.
    s.firstIndex = std::min(s.firstIndex, total);
    s.indexCount = std::min(s.indexCount, total - s.firstIndex) / 3 * 3;
  }
  subMeshes_ = std::move(subMeshes);
  Changed();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  boneWeights_ = std::move(weights);
  Changed();
}

void Mesh::SetBindPoses(std::vector<core::Mat4> bindPoses) {
  bindPoses_ = std::move(bindPoses);
  Changed();
}

void Mesh::RecalculateNormals() {
  normals_.assign(positions_.size(), core::Vec3(0));
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // Left-handed: a clockwise triangle seen from the front faces the viewer.
    const core::Vec3 n = core::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // The cross product is left unnormalised, so larger triangles weigh more in a shared vertex's
    // normal.
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (core::Vec3& n : normals_) n = core::Normalized(n);
  Changed();
}

void Mesh::RecalculateBounds() {
  if (positions_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real point, so the origin is not drawn into the box.
  core::Vec3 lo = positions_[0], hi = positions_[0];
  for (const core::Vec3& p : positions_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace platform::render
