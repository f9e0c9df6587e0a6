/*
 * Poses a mesh's vertices in world space on the CPU. Each vertex gets one matrix, blended from the
 * item's run of the frame's bone palette, which then moves its position and turns its normal.
 */
#include "platform/render/Skinning.h"

namespace platform::render {

core::Mat4 SkinMatrix(const BoneWeight& w, std::span<const core::Mat4> palette, const core::Mat4& own) {
  core::Mat4 m(0.0f);
  float total = 0;
  for (size_t k = 0; k < 4; ++k) {
    if (w.weight[k] <= 0) continue;
    m += (w.index[k] < palette.size() ? palette[w.index[k]] : own) * w.weight[k];
    total += w.weight[k];
  }
  if (total <= 0) return own;
  // Weights 0.5 and 0.25 add up to 0.75, so the blend is scaled by 1 / 0.75.
  return m * (1.0f / total);  // weights that do not sum to 1 still give a rigid blend
}

void SkinVertices(const FrameData& frame, const DrawItem& item, std::vector<Vertex>& out) {
  out.clear();
  if (!item.mesh) return;
  const Mesh& mesh = *item.mesh;
  const std::span<const core::Mat4> palette(frame.bonePalette.data() + item.firstBone, item.boneCount);
  // Without exactly one weight entry per vertex, the whole mesh follows the item's model matrix.
  const bool weighted = mesh.BoneWeights().size() == mesh.VertexCount();
  for (size_t v = 0; v < mesh.VertexCount(); ++v) {
    const core::Mat4 m = weighted ? SkinMatrix(mesh.BoneWeights()[v], palette, item.model) : item.model;
    Vertex& o = out.emplace_back();
    o.position = core::Vec3(m * core::Vec4(mesh.Positions()[v], 1.0f));
    const core::Vec3 normal = v < mesh.Normals().size() ? mesh.Normals()[v] : o.normal;
    // The 0 keeps the matrix's translation out of the direction.
    o.normal = core::Normalized(core::Vec3(m * core::Vec4(normal, 0.0f)));
    if (v < mesh.Uvs().size()) o.uv = mesh.Uvs()[v];
    if (v < mesh.Colors().size()) o.color = mesh.Colors()[v];
  }
}

}  // namespace platform::render
