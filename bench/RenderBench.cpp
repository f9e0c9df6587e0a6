// The render system's CPU work per frame on the null backend: the bone
// palettes of the zombie's six body-part meshes on a 20-bone rig (their
// vertices are skinned by the GPU), and building the draw list
// of a busy scene with 200 renderers of every kind. Both must allocate
// nothing once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/null/NullBackend.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace platform;
using core::Vec3;

// Both benchmarks build a headless world, attach a render system with a null backend that keeps
// its frames, and step the world until it is warm. They then time direct calls to OnRender, so the
// rest of the world's step stays outside the measurement. An allocation scope opened just before
// each timed loop yields the allocations per frame, and the kept last frame supplies a size
// counter read after the loop. MakeLimb supplies the geometry for both.
constexpr int kBones = 20;

// A cylinder of `rings` x `sides` vertices along Y, weighted across two neighbouring bones.
void MakeLimb(render::Mesh& mesh, int rings, int sides, int firstBone) {
  std::vector<Vec3> positions;
  std::vector<render::BoneWeight> weights;
  std::vector<uint32_t> indices;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < sides; ++s) {
      // The angle stops one step short of a full turn, so no seam vertices are duplicated; the
      // index code closes the seam instead.
      const float a = float(s) / float(sides) * 2.0f * core::kPi;
      positions.push_back({0.1f * std::cos(a), 0.05f * float(r), 0.1f * std::sin(a)});
      render::BoneWeight w;
      // Needs at least two rings, since one would divide zero by zero and give NaN weights.
      const float t = float(r) / float(rings - 1);
      // Integer division splits the rings into three bands, each one bone further along. With 4
      // rings and firstBone 0, ring 2 gets bones 1 and 2 with weights 1/3 and 2/3. The modulo
      // keeps indices inside the rig.
      w.index = {uint16_t((firstBone + r * 3 / rings) % kBones), uint16_t((firstBone + 1 + r * 3 / rings) % kBones), 0,
                 0};
      w.weight = {1 - t, t, 0, 0};
      weights.push_back(w);
      // The last ring has no ring above it, so it starts no quads.
      if (r + 1 < rings) {
        // With 16 sides, side 15 of ring 0 pairs vertex 15 with vertex 0, which closes the tube.
        const uint32_t i = uint32_t(r * sides + s), j = uint32_t(r * sides + (s + 1) % sides);
        indices.insert(indices.end(), {i, i + uint32_t(sides), j, j, i + uint32_t(sides), j + uint32_t(sides)});
      }
    }
  }
  mesh.SetPositions(std::move(positions));
  mesh.SetTriangles(std::move(indices));
  // Comes after positions and triangles because normals are derived from both.
  mesh.RecalculateNormals();
  mesh.SetBoneWeights(std::move(weights));
  // One identity matrix for each bone of the rig, so every index written above has a bind pose.
  mesh.SetBindPoses(std::vector<core::Mat4>(kBones, core::Mat4(1.0f)));
}

void BM_PaletteOfSixPartsOnTwentyBones(benchmark::State& state) {
  testing_support::HeadlessWorld world;
  auto& rs = world.engine.AddSystem<render::RenderSystem>();
  rs.SetBackend(std::make_unique<render::NullBackend>(render::NullBackend::Frames::Keep));
  world.Create("camera").AddComponent<render::Camera>();
  render::SkinnedMeshRenderer::BoneArray bones;
  scene::Transform* parent = &world.Create("rig").GetTransform();
  for (int b = 0; b < kBones; ++b) {
    auto& bone = world.Create("bone", parent).GetTransform();
    bone.SetLocalPosition({0, 0.1f, 0});
    bones.push_back(&bone);
    // Each bone hangs from the previous one, so turning the first moves all twenty.
    parent = &bone;
  }
  // Held by pointer so that a mesh keeps its address when the vector grows; the renderers are
  // given raw pointers.
  std::vector<std::unique_ptr<render::Mesh>> meshes;
  for (int p = 0; p < 6; ++p) {
    meshes.push_back(std::make_unique<render::Mesh>());
    MakeLimb(*meshes.back(), 16, 16, p * 3);  // 256 vertices per part
    auto& r = world.Create("part").AddComponent<render::SkinnedMeshRenderer>();
    r.SetSharedMesh(meshes.back().get());
    r.SetBones(bones);
  }
  world.Step(3);
  float angle = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    bones[0]->SetLocalEulerAngles({0, 0, angle += 1});  // the whole rig moves every frame
    // Called directly instead of through Step, to time rendering alone.
    rs.OnRender(world.engine);
  }
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
  state.counters["palette_entries"] = double(rs.LastFrame().bonePalette.size());
}
BENCHMARK(BM_PaletteOfSixPartsOnTwentyBones);

void BM_DrawListWith200Renderers(benchmark::State& state) {
  testing_support::HeadlessWorld world;
  auto& rs = world.engine.AddSystem<render::RenderSystem>();
  rs.SetBackend(std::make_unique<render::NullBackend>(render::NullBackend::Frames::Keep));
  world.Create("camera").AddComponent<render::Camera>();
  render::Mesh cube;
  MakeLimb(cube, 4, 8, 0);
  render::Texture texture(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
  render::Sprite sprite(&texture, 16);
  render::Material glass(render::ShaderKind::Transparent);
  render::ParticleSettings blood;
  blood.Looping = true;
  blood.EmissionRate = 30;
  blood.MaxParticles = 40;
  for (int i = 0; i < 200; ++i) {
    auto& o = world.Create("r");
    // A grid of 10 columns and 20 rows at seven depths: i = 137 lands at x 2, y 1.5, z 14.
    o.GetTransform().SetPosition({float(i % 10) - 5, float(i / 10) * 0.5f - 5, 10 + float(i % 7)});
    // Gives 50 renderers each of plain mesh, glass mesh and sprite; the remaining 50 split evenly,
    // with i = 3 a particle system and i = 7 a line.
    switch (i % 4) {
      case 0:
        o.AddComponent<render::MeshRenderer>(&cube);
        break;
      case 1:
        o.AddComponent<render::MeshRenderer>(&cube, &glass);
        break;
      case 2:
        o.AddComponent<render::SpriteRenderer>().SetSprite(&sprite);
        break;
      default:
        if (i % 8 == 3) {
          o.AddComponent<render::ParticleSystem>(blood).Play();
        } else {
          auto& line = o.AddComponent<render::LineRenderer>();
          // The count is set first so that the indices written next exist.
          line.SetPositionCount(20);
          for (int k = 0; k < 20; ++k) line.SetPosition(k, {float(k) * 0.1f, 0, 10});
          line.SetStartWidth(0.2f);
          line.SetEndWidth(0.005f);
        }
    }
  }
  world.Step(120);  // particle systems fill up
  render::DebugDraw::Line(world.engine, {0, 0, 0}, {1, 1, 1});
  rs.OnRender(world.engine);  // the debug-line list grows once
  bench::AllocationScope allocations;
  for (auto _ : state) {
    render::DebugDraw::Line(world.engine, {0, 0, 0}, {1, 1, 1});
    rs.OnRender(world.engine);
  }
  // The right side is evaluated before the counter is inserted, so that insertion is not counted.
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
  state.counters["items"] = double(rs.LastFrame().items.size());
}
BENCHMARK(BM_DrawListWith200Renderers);

}  // namespace

BENCHMARK_MAIN();
