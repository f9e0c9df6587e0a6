#pragma once
// Skinning on the CPU, as the GPU backend's vertex shader does it: for tests
// and tools that need a skinned mesh's vertices (frames themselves carry only
// bone palettes).
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FrameData.h"
#include "platform/render/Mesh.h"

namespace platform::render {

// The matrix that takes a vertex with weights `w` to the world: the blend of the palette entries it
// names, its weights scaled to sum to 1; an index past the palette takes `own`, and so does a vertex
// whose weights are all 0.
core::Mat4 SkinMatrix(const BoneWeight& w, std::span<const core::Mat4> palette, const core::Mat4& own);

// The world-space vertices of a skinned item of `frame` (normals of unit length), in the order of its
// mesh's vertices; `out` is replaced.
void SkinVertices(const FrameData& frame, const DrawItem& item, std::vector<Vertex>& out);

}  // namespace platform::render
