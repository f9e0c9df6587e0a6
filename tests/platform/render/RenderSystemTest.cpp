#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Skinning.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/null/NullBackend.h"
#include "tests/support/HeadlessWorld.h"

namespace platform::render {
namespace {

using core::Vec3;
using scene::SceneObject;
using scene::Transform;

// A world with the render system and one camera at the origin looking along +Z.
class RenderSystemTest : public ::testing::Test {
 protected:
  RenderSystemTest() : rs(world.engine.AddSystem<RenderSystem>()) {
    rs.SetBackend(std::make_unique<NullBackend>(NullBackend::Frames::Keep));
    camera = &world.Create("camera").AddComponent<Camera>();
    quad.SetPositions({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
  }

  const FrameData& Frame() {
    world.Step();
    const auto* backend = dynamic_cast<const NullBackend*>(&rs.Backend());
    EXPECT_NE(backend, nullptr);
    return *backend->LastFrame();
  }
  // The items of the first pass drawn by `r`.
  std::vector<const DrawItem*> ItemsOf(const FrameData& f, const Renderer* r) {
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : f.items)
      if (item.renderer == r) out.push_back(&item);
    return out;
  }
  MeshRenderer& AddMesh(const char* name, Vec3 at, Material* material = nullptr) {
    SceneObject& o = world.Create(name);
    o.GetTransform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(&quad, material);
  }

  testing_support::HeadlessWorld world;
  RenderSystem& rs;
  Camera* camera;
  Mesh quad;
};

TEST_F(RenderSystemTest, DrawsOnlyEnabledRenderersOnActiveObjectsInTheCameraMask) {
  MeshRenderer& shown = AddMesh("shown", {0, 0, 5});
  MeshRenderer& disabled = AddMesh("disabled", {0, 0, 5});
  MeshRenderer& inactive = AddMesh("inactive", {0, 0, 5});
  MeshRenderer& masked = AddMesh("masked", {0, 0, 5});
  disabled.SetEnabled(false);
  inactive.Object().SetActive(false);
  masked.Object().SetLayer(5);
  camera->SetCullingMask(~(1u << 5));

  const FrameData& f = Frame();
  ASSERT_EQ(f.passes.size(), 1u);
  ASSERT_EQ(f.items.size(), 1u);
  const DrawItem& item = f.items[0];
  EXPECT_EQ(item.renderer, &shown);
  EXPECT_EQ(item.mesh, &quad);
  EXPECT_EQ(item.indexCount, 6u);
  EXPECT_EQ(item.material->Shader, ShaderKind::Lit);  // the default material
  EXPECT_FLOAT_EQ(item.viewDepth, 5);
  EXPECT_EQ(item.model[3], core::Vec4(0, 0, 5, 1));

  // Re-enabling brings a renderer back; destroying one drops it without leaving a dangling entry.
  disabled.SetEnabled(true);
  world.Scene().Destroy(shown.Object());
  world.Step();
  EXPECT_EQ(ItemsOf(Frame(), &disabled).size(), 1u);
  EXPECT_EQ(rs.RendererCount(), 2u);  // "disabled" and "masked"
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndOpaqueBeforeTransparentBackToFront) {
  Camera& overlayCam = world.Create("second").AddComponent<Camera>();
  overlayCam.SetDepth(-1);
  Material glass(ShaderKind::Transparent);
  Material solid(ShaderKind::Lit);
  MeshRenderer& nearGlass = AddMesh("nearGlass", {0, 0, 2}, &glass);
  MeshRenderer& farGlass = AddMesh("farGlass", {0, 0, 9}, &glass);
  MeshRenderer& topGlass = AddMesh("topGlass", {0, 0, 20}, &glass);
  topGlass.SetSortingOrder(1);
  MeshRenderer& wall = AddMesh("wall", {0, 0, 30}, &solid);

  const FrameData& f = Frame();
  ASSERT_EQ(f.passes.size(), 2u);
  EXPECT_EQ(f.passes[0].camera, &overlayCam);
  EXPECT_EQ(f.passes[1].camera, camera);
  const CameraPass& pass = f.passes[1];
  ASSERT_EQ(pass.itemCount, 4u);
  const Renderer* expected[] = {&wall, &farGlass, &nearGlass, &topGlass};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(f.items[pass.firstItem + i].renderer, expected[i]) << i;
}

TEST_F(RenderSystemTest, GetMaterialCopiesOnceWhileSharedMaterialsStayShared) {
  Material red(ShaderKind::Lit, {1, 0, 0, 1});
  MeshRenderer& a = AddMesh("a", {0, 0, 5}, &red);
  MeshRenderer& b = AddMesh("b", {0, 0, 5}, &red);

  Material* own = a.GetMaterial();
  EXPECT_NE(own, &red);
  EXPECT_EQ(a.GetMaterial(), own);  // the same copy on later calls
  EXPECT_EQ(a.SharedMaterial(), own);
  own->Color = {0, 1, 0, 1};
  EXPECT_EQ(red.Color, (core::Rgba{1, 0, 0, 1}));
  // Another renderer may share the copy; it stays alive after `a` moves on.
  b.SetSharedMaterial(own);
  a.SetSharedMaterial(&red);
  Material* second = a.GetMaterial();
  EXPECT_NE(second, own);

  const FrameData& f = Frame();
  EXPECT_EQ(ItemsOf(f, &a)[0]->material, second);
  EXPECT_EQ(ItemsOf(f, &b)[0]->material->Color, (core::Rgba{0, 1, 0, 1}));
}

// Two bones along X; vertex 0 follows bone 0, vertex 1 bone 1, vertex 2 is split evenly.
class SkinnedTest : public RenderSystemTest {
 protected:
  SkinnedTest() {
    skin.SetPositions({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}});
    skin.SetTriangles({0, 1, 2});
    BoneWeight w0, w1, half;
    w1.index = {1, 0, 0, 0};
    half.index = {0, 1, 0, 0};
    half.weight = {0.5f, 0.5f, 0, 0};
    skin.SetBoneWeights({w0, w1, half});
    // Bind poses: mesh space to each bone's local space at rest (bone 1 rests at x = 2).
    skin.SetBindPoses({core::Mat4(1.0f), core::Trs({-2, 0, 0}, core::IdentityQuat(), Vec3(1))});
    body = &world.Create("body");
    bone0 = &world.Create("bone0", &body->GetTransform()).GetTransform();
    bone1 = &world.Create("bone1", bone0).GetTransform();
    bone1->SetLocalPosition({2, 0, 0});
    renderer = &body->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(&skin);
    renderer->SetBones(SkinnedMeshRenderer::BoneArray{bone0, bone1});
    renderer->SetRootBone(bone0);
  }
  // Where the frame's palette puts vertex `v` of the mesh (skinned as the GPU does).
  Vec3 SkinnedVertex(const FrameData& f, int v) {
    std::vector<Vertex> skinned;
    SkinVertices(f, *ItemsOf(f, renderer).at(0), skinned);
    return skinned.at(size_t(v)).position;
  }

  Mesh skin;
  SceneObject* body;
  Transform* bone0;
  Transform* bone1;
  SkinnedMeshRenderer* renderer;
};

TEST_F(SkinnedTest, VerticesFollowTheirWeightedBones) {
  bone1->SetLocalPosition({2, 3, 0});
  const FrameData& f = Frame();
  EXPECT_EQ(SkinnedVertex(f, 0), Vec3(0, 0, 0));
  EXPECT_EQ(SkinnedVertex(f, 1), Vec3(2, 3, 0));
  EXPECT_EQ(SkinnedVertex(f, 2), Vec3(1, 2.5f, 0));
  EXPECT_EQ(ItemsOf(f, renderer)[0]->bones, &renderer->Bones());
}

TEST_F(SkinnedTest, BoneArraySwapTakesEffectWhenTheNextFrameIsDrawn) {
  // A frozen copy of bone 1, lifted by 5, kept by its owner.
  Transform& fake = world.Create("Fake_bone1").GetTransform();
  fake.SetPosition({2, 5, 0});
  const SkinnedMeshRenderer::BoneArray fakeBones{bone0, &fake};
  EXPECT_EQ(SkinnedVertex(Frame(), 1), Vec3(2, 0, 0));

  renderer->SetBones(&fakeBones);
  EXPECT_TRUE(renderer->UsesExternalBones());
  const FrameData& swapped = Frame();
  EXPECT_EQ(SkinnedVertex(swapped, 1), Vec3(2, 5, 0));
  EXPECT_EQ(ItemsOf(swapped, renderer)[0]->bones, &fakeBones);

  renderer->SetBones(nullptr);  // back to the renderer's own array
  EXPECT_FALSE(renderer->UsesExternalBones());
  EXPECT_EQ(SkinnedVertex(Frame(), 1), Vec3(2, 0, 0));
}

TEST_F(SkinnedTest, MissingBonesLeaveVerticesAtTheRenderersPose) {
  body->GetTransform().SetPosition({0, 0, 4});
  renderer->SetBones(SkinnedMeshRenderer::BoneArray{bone0});  // bone 1 missing
  const FrameData& f = Frame();
  EXPECT_EQ(SkinnedVertex(f, 1), Vec3(2, 0, 4));
}

// Each skinned renderer drawn gets a run of the palette of its own, one entry per bind pose; a mesh
// whose weights do not cover its vertices gets an empty run and stays whole at the renderer's pose.
TEST_F(SkinnedTest, EachSkinnedMeshHasItsOwnRunOfThePalette) {
  bone1->SetLocalPosition({2, 3, 0});
  auto& other = world.Create("other").AddComponent<SkinnedMeshRenderer>();
  other.SetSharedMesh(&skin);
  other.SetBones(SkinnedMeshRenderer::BoneArray{bone1, bone0});  // the other way round
  Mesh unweighted;
  unweighted.SetPositions({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}});
  unweighted.SetTriangles({0, 1, 2});
  unweighted.SetBindPoses({core::Mat4(1.0f)});
  auto& rigidObject = world.Create("rigid");
  rigidObject.GetTransform().SetPosition({0, 0, 7});
  auto& rigid = rigidObject.AddComponent<SkinnedMeshRenderer>();
  rigid.SetSharedMesh(&unweighted);
  rigid.SetBones(SkinnedMeshRenderer::BoneArray{bone1});

  const FrameData& f = Frame();
  const DrawItem& mine = *ItemsOf(f, renderer).at(0);
  const DrawItem& theirs = *ItemsOf(f, &other).at(0);
  EXPECT_EQ(mine.boneCount, 2u);
  EXPECT_EQ(theirs.boneCount, 2u);
  EXPECT_NE(mine.firstBone, theirs.firstBone);
  EXPECT_EQ(f.bonePalette.at(theirs.firstBone), bone1->LocalToWorld() * skin.BindPoses()[0]);
  EXPECT_EQ(f.bonePalette.at(mine.firstBone + 1), bone1->LocalToWorld() * skin.BindPoses()[1]);
  std::vector<Vertex> skinned;
  SkinVertices(f, theirs, skinned);
  EXPECT_EQ(skinned.at(1).position, Vec3(0, 0, 0));  // follows bone 0, at the rest place of bone 1

  const DrawItem& whole = *ItemsOf(f, &rigid).at(0);
  EXPECT_EQ(whole.boneCount, 0u);
  SkinVertices(f, whole, skinned);
  EXPECT_EQ(skinned.at(2).position, Vec3(1, 1, 7));
}

// The blend of one vertex, as the vertex shader makes it.
TEST(SkinMatrixTest, BlendsNamedEntriesAndFallsBackToTheOwnPose) {
  const core::Mat4 own = core::Trs({0, 0, 9}, core::IdentityQuat(), Vec3(1));
  const std::vector<core::Mat4> palette{core::Trs({1, 0, 0}, core::IdentityQuat(), Vec3(1)),
                                        core::Trs({0, 2, 0}, core::IdentityQuat(), Vec3(1))};
  struct Case {
    const char* what;
    BoneWeight weights;
    Vec3 origin;  // where the mesh's origin goes
  };
  const Case cases[] = {
      {"one bone", {{1, 0, 0, 0}, {1, 0, 0, 0}}, {0, 2, 0}},
      {"two halves", {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, {0.5f, 1, 0}},
      {"weights summing to 2 are scaled to 1", {{0, 1, 0, 0}, {1, 1, 0, 0}}, {0.5f, 1, 0}},
      {"an index past the palette takes the own pose", {{0, 5, 0, 0}, {0.5f, 0.5f, 0, 0}}, {0.5f, 0, 4.5f}},
      {"no weight at all: the own pose", {{1, 0, 0, 0}, {0, 0, 0, 0}}, {0, 0, 9}},
  };
  for (const Case& c : cases) {
    const core::Vec4 origin = SkinMatrix(c.weights, palette, own) * core::Vec4(0, 0, 0, 1);
    EXPECT_EQ(Vec3(origin), c.origin) << c.what;
  }
}

TEST_F(RenderSystemTest, SpriteQuadUsesItsRectPivotAndFlip) {
  Texture sheet(200, 100, std::vector<uint8_t>(200 * 100 * 4, 255));
  Sprite sprite(&sheet, ScreenRect{100, 0, 100, 50}, {0, 0}, 50);  // right half of the top row
  SceneObject& o = world.Create("sprite");
  o.GetTransform().SetPosition({0, 0, 3});
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.SetSprite(&sprite);
  sr.SetColor({1, 0, 0, 0.5f});

  const FrameData& f = Frame();
  const DrawItem& item = *ItemsOf(f, &sr).at(0);
  EXPECT_EQ(item.sprite, &sprite);
  EXPECT_EQ(item.texture, &sheet);
  EXPECT_TRUE(item.transparent);
  const Vertex& bottomLeft = f.vertices[f.indices[item.firstIndex]];
  const Vertex& topRight = f.vertices[f.indices[item.firstIndex + 2]];
  EXPECT_EQ(bottomLeft.position, Vec3(0, 0, 3));
  EXPECT_EQ(topRight.position, Vec3(2, 1, 3));
  EXPECT_EQ(bottomLeft.uv, core::Vec2(0.5f, 0.5f));
  EXPECT_EQ(topRight.uv, core::Vec2(1, 0));
  EXPECT_EQ(bottomLeft.color, (core::Rgba{1, 0, 0, 0.5f}));

  sr.SetFlipX(true);
  const FrameData& flipped = Frame();
  EXPECT_EQ(flipped.vertices[flipped.indices[ItemsOf(flipped, &sr)[0]->firstIndex]].uv, core::Vec2(1, 0.5f));

  sr.SetSprite(nullptr);
  EXPECT_TRUE(ItemsOf(Frame(), &sr).empty());
}

TEST_F(RenderSystemTest, LineRibbonTapersAlongItsLength) {
  auto& line = world.Create("trail").AddComponent<LineRenderer>();
  line.SetPositionCount(3);
  line.SetPositions(std::vector<Vec3>{{0, 0, 5}, {1, 0, 5}, {2, 0, 5}});
  line.SetStartWidth(0.4f);
  line.SetEndWidth(0);
  line.SetStartColor({1, 0, 0, 1});
  line.SetEndColor({1, 0, 0, 0});

  const FrameData& f = Frame();
  const DrawItem& item = *ItemsOf(f, &line).at(0);
  EXPECT_EQ(item.indexCount, 12u);             // two quads
  EXPECT_EQ(item.texture, &rs.LineTexture());  // soft edges without a texture of its own
  const uint32_t base = f.indices[item.firstIndex];
  const float widths[] = {0.4f, 0.2f, 0};
  for (uint32_t i = 0; i < 3; ++i) {
    const Vertex& a = f.vertices[base + 2 * i];
    const Vertex& b = f.vertices[base + 2 * i + 1];
    EXPECT_NEAR(core::Distance(a.position, b.position), widths[i], 1e-5f) << i;
    EXPECT_NEAR(a.position.x, float(i), 1e-5f);  // the ribbon spreads across the line, not along it
    EXPECT_FLOAT_EQ(a.color.a, 1 - 0.5f * float(i));
  }
  // A collapsed tail (all points equal) still draws, with no visible length.
  line.SetPositions(std::vector<Vec3>{{2, 0, 5}, {2, 0, 5}, {2, 0, 5}});
  EXPECT_EQ(ItemsOf(Frame(), &line).size(), 1u);
}

TEST_F(RenderSystemTest, ParticlesDrawAsCameraFacingQuadsThatShrinkAndFade) {
  ParticleSettings s;
  s.EmissionRate = 0;
  s.StartSpeed = 0;
  s.StartSize = 1;
  s.StartLifetime = 1;
  s.Radius = 0;
  s.EndSizeFactor = 0;
  s.EndAlphaFactor = 0;
  SceneObject& o = world.Create("blood");
  o.GetTransform().SetPosition({0, 0, 6});
  auto& ps = o.AddComponent<ParticleSystem>(s);
  ps.Emit(2);
  ps.Simulate(0.5f - 1.0f / 60);  // the frame drawn below brings them half-way through their life

  const FrameData& f = Frame();
  const DrawItem& item = *ItemsOf(f, &ps).at(0);
  EXPECT_EQ(item.indexCount, 12u);
  EXPECT_EQ(item.texture, &rs.ParticleTexture());
  const Vertex& bottomLeft = f.vertices[f.indices[item.firstIndex]];
  const Vertex& topRight = f.vertices[f.indices[item.firstIndex + 2]];
  EXPECT_NEAR(topRight.position.x - bottomLeft.position.x, 0.5f, 1e-4f);
  EXPECT_NEAR(topRight.position.y - bottomLeft.position.y, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(topRight.position.z, bottomLeft.position.z);  // facing the camera
  EXPECT_NEAR(bottomLeft.color.a, 0.5f, 0.02f);
}

TEST_F(RenderSystemTest, DebugLinesAndOverlayQuadsLastOneFrame) {
  rs.Debug().Line({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
  DebugDraw::WireSphere(world.engine, {0, 0, 3}, 1);
  const OverlayVertex v[4] = {
      {{0, 0}, {0, 1}, {}}, {{0, 10}, {0, 0}, {}}, {{10, 10}, {1, 0}, {}}, {{10, 0}, {1, 1}, {}}};
  rs.GetOverlay().AddQuad(nullptr, v);
  rs.GetOverlay().AddQuad(nullptr, v, ScreenRect{0, 0, 5, 5});

  const FrameData& f = Frame();
  EXPECT_EQ(f.debugLines.size(), 1u + 3 * DebugDraw::kCircleSegments);
  ASSERT_EQ(f.overlay.size(), 2u);
  EXPECT_FALSE(f.overlay[0].clipped);
  EXPECT_TRUE(f.overlay[1].clipped);
  EXPECT_EQ(f.overlay[1].v[2].position, core::Vec2(10, 10));

  const FrameData& next = Frame();
  EXPECT_TRUE(next.debugLines.empty());
  EXPECT_TRUE(next.overlay.empty());
}

// Headless, the default null backend wants no frames: none is built or drawn, the last one built is
// not left pointing at renderers, and the frame's debug lines and overlay still go at its end.
TEST_F(RenderSystemTest, ABackendThatWantsNoFramesGetsNone) {
  AddMesh("shown", {0, 0, 5});
  ASSERT_EQ(Frame().items.size(), 1u);
  rs.SetBackend(nullptr);
  rs.Debug().Line({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
  const OverlayVertex v[4] = {};
  rs.GetOverlay().AddQuad(nullptr, v);
  world.Step();
  EXPECT_EQ(dynamic_cast<const NullBackend&>(rs.Backend()).FramesDrawn(), 0u);
  EXPECT_TRUE(rs.LastFrame().passes.empty());
  EXPECT_TRUE(rs.LastFrame().items.empty());

  rs.SetBackend(std::make_unique<NullBackend>(NullBackend::Frames::Keep));
  const FrameData& f = Frame();
  EXPECT_EQ(f.items.size(), 1u);
  EXPECT_TRUE(f.debugLines.empty());
  EXPECT_TRUE(f.overlay.empty());
}

}  // namespace
}  // namespace platform::render
