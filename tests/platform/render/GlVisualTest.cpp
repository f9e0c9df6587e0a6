// Draws a real frame through the GL backend and checks its pixels: a lit
// mesh, a skinned mesh, a sprite, a line trail and overlay quads must each
// appear where the camera puts them; meshes skinned on the GPU must look as
// their vertices skinned on the CPU do, and a bone switch must need no upload. Needs an X display with OpenGL 3.3
// (the tests run under xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Skinning.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlBackend.h"
#include "tests/support/GlWindow.h"
#include "tests/support/HeadlessWorld.h"

namespace platform::render {
namespace {

using core::Vec3;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Pixel {
  int r, g, b;
};

// A unit quad in the XY plane centred on the origin.
void MakeQuad(Mesh& m, float half) {
  m.SetPositions({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
  m.SetTriangles({0, 1, 2, 0, 2, 3});
  m.RecalculateNormals();
}

class GlVisualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto gl = testing_support::OpenGlWindow(kWidth, kHeight);
    if (!gl.skip.empty()) GTEST_SKIP() << gl.skip;
    window = std::move(gl.window);
    rs = &world.engine.AddSystem<RenderSystem>();
    rs->SetScreenSize(kWidth, kHeight);
    rs->SetBackend(std::move(gl.backend));
    auto& camObj = world.Create("camera");
    camera = &camObj.AddComponent<Camera>();
    camera->SetBackgroundColor({0, 0, 0.25f, 1});
  }
  void TearDown() override {
    if (rs) rs->SetBackend(nullptr);  // GPU objects go while the context lives
  }

  void Draw() {
    world.Step();
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    width = w;
    height = h;
    GlBackend::ReadPixels(w, h, pixels);
  }
  // The pixel at screen point (x, y), origin bottom-left.
  Pixel At(float x, float y) const {
    const int px = int(x), py = height - 1 - int(y);
    const uint8_t* p = &pixels[(size_t(py) * size_t(width) + size_t(px)) * 4];
    return {p[0], p[1], p[2]};
  }
  GlBackend& Gl() const { return static_cast<GlBackend&>(rs->Backend()); }
  Pixel AtWorld(const Vec3& w) const {
    const Vec3 s = camera->WorldToScreenPoint(w);
    return At(s.x, s.y);
  }

  testing_support::HeadlessWorld world;
  std::unique_ptr<app::Window> window;
  RenderSystem* rs = nullptr;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(GlVisualTest, EveryKindOfRendererShowsWhereTheCameraPutsIt) {
  // Lit red quad, upper left.
  Mesh quad;
  MakeQuad(quad, 0.6f);
  Material red(ShaderKind::Lit, {0.9f, 0.1f, 0.1f, 1});
  auto& litObj = world.Create("lit");
  litObj.GetTransform().SetPosition({-1, 2, 10});
  litObj.AddComponent<MeshRenderer>(&quad, &red);

  // Skinned green strip, upper right: bone 1 lifted, so the right half rises.
  Mesh strip;
  strip.SetPositions({{-0.5f, -0.3f, 0}, {-0.5f, 0.3f, 0}, {0.5f, 0.3f, 0}, {0.5f, -0.3f, 0}});
  strip.SetTriangles({0, 1, 2, 0, 2, 3});
  strip.RecalculateNormals();
  BoneWeight left, right;
  right.index = {1, 0, 0, 0};
  strip.SetBoneWeights({left, left, right, right});
  strip.SetBindPoses({core::Mat4(1.0f), core::Mat4(1.0f)});
  Material green(ShaderKind::Lit, {0.1f, 0.85f, 0.1f, 1});
  auto& body = world.Create("body");
  auto& bone0 = world.Create("bone0", &body.GetTransform());
  auto& bone1 = world.Create("bone1", &body.GetTransform());
  bone0.GetTransform().SetPosition({1.2f, 2, 10});
  bone1.GetTransform().SetPosition({1.2f, 2.6f, 10});
  auto& skinned = body.AddComponent<SkinnedMeshRenderer>();
  skinned.SetSharedMesh(&strip);
  skinned.SetBones(SkinnedMeshRenderer::BoneArray{&bone0.GetTransform(), &bone1.GetTransform()});
  skinned.SetSharedMaterial(&green);

  // Yellow sprite, centre; its left half transparent.
  Texture tex(4, 4, std::vector<uint8_t>(64, 255));
  for (int y = 0; y < 4; ++y) {
    tex.SetPixel(0, y, 255, 255, 0, 0);
    tex.SetPixel(1, y, 255, 255, 0, 0);
    tex.SetPixel(2, y, 255, 230, 0, 255);
    tex.SetPixel(3, y, 255, 230, 0, 255);
  }
  tex.SetFilter(TextureFilter::Nearest);
  Sprite sprite(&tex, 4);  // 1 x 1 world units
  auto& spriteObj = world.Create("sprite");
  spriteObj.GetTransform().SetPosition({0, 0, 10});
  spriteObj.AddComponent<SpriteRenderer>().SetSprite(&sprite);

  // Cyan trail, lower part: wide at its start, tapering to nothing.
  auto& line = world.Create("trail").AddComponent<LineRenderer>();
  line.SetPositionCount(3);
  line.SetPositions(std::vector<Vec3>{{-1.5f, -2, 10}, {0, -2, 10}, {1.5f, -2, 10}});
  line.SetStartWidth(0.5f);
  line.SetEndWidth(0);
  line.SetStartColor({0, 1, 1, 1});
  line.SetEndColor({0, 1, 1, 1});

  // Overlay: a magenta square at the bottom-left, and one clipped to its left half at the top-right.
  auto square = [](float x, float y, float s, core::Rgba c, OverlayVertex v[4]) {
    v[0] = {{x, y}, {0, 1}, c};
    v[1] = {{x, y + s}, {0, 0}, c};
    v[2] = {{x + s, y + s}, {1, 0}, c};
    v[3] = {{x + s, y}, {1, 1}, c};
  };
  OverlayVertex v[4];
  square(10, 10, 40, {1, 0, 1, 1}, v);
  rs->GetOverlay().AddQuad(nullptr, v);
  square(200, 400, 40, {1, 1, 1, 1}, v);
  rs->GetOverlay().AddQuad(nullptr, v, ScreenRect{200, 400, 20, 40});

  Draw();
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);

  const Pixel background = At(135, 300);
  EXPECT_LT(background.r, 20);
  EXPECT_GT(background.b, 50);

  const Pixel lit = AtWorld({-1, 2, 10});
  EXPECT_GT(lit.r, 120);
  EXPECT_LT(lit.g, lit.r / 2);

  const Pixel skinLeft = AtWorld({0.8f, 1.9f, 10});
  const Pixel skinRight = AtWorld({1.6f, 2.5f, 10});  // only there because bone 1 lifted the right side
  EXPECT_GT(skinLeft.g, 100);
  EXPECT_GT(skinRight.g, 100);
  EXPECT_LT(skinRight.r, skinRight.g / 2);

  const Pixel spriteOpaque = AtWorld({0.25f, 0, 10});
  const Pixel spriteClear = AtWorld({-0.25f, 0, 10});
  EXPECT_GT(spriteOpaque.r, 200);
  EXPECT_GT(spriteOpaque.g, 180);
  EXPECT_LT(spriteOpaque.b, 40);
  EXPECT_LT(spriteClear.r, 20);  // background shows through

  const Pixel trailStart = AtWorld({-1.4f, -2, 10});
  EXPECT_GT(trailStart.g, 200);
  EXPECT_GT(trailStart.b, 200);
  EXPECT_LT(trailStart.r, 30);
  const Pixel aboveTrail = AtWorld({-1.4f, -1.6f, 10});
  EXPECT_LT(aboveTrail.g, 30);

  const Pixel overlay = At(30, 30);
  EXPECT_EQ(overlay.r, 255);
  EXPECT_EQ(overlay.g, 0);
  EXPECT_EQ(overlay.b, 255);
  EXPECT_GT(At(210, 420).g, 250);  // inside the clip
  EXPECT_LT(At(230, 420).g, 30);   // clipped away
}

// A grid of columns x rows vertices in the XY plane, from `origin`, `step` apart.
void MakeGrid(Mesh& m, int columns, int rows, Vec3 origin, float step) {
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      positions.push_back(origin + Vec3(float(c) * step, float(r) * step, 0));
      if (c + 1 < columns && r + 1 < rows) {
        const auto i = uint32_t(r * columns + c), up = i + uint32_t(columns);
        indices.insert(indices.end(), {i, up, up + 1, i, up + 1, i + 1});
      }
    }
  m.SetPositions(std::move(positions));
  m.SetTriangles(std::move(indices));
  m.RecalculateNormals();
}

// Skinned on the GPU, meshes cover the same pixels with the same shading as their vertices skinned on
// the CPU and drawn as plain meshes. Two meshes share the frame's palette, so the second reads from
// further on; the first has 300 bones, past the palette texture's first row, and its vertices blend up
// to four turned bones, with weights that do not sum to 1, an index past its bones, a missing bone and
// no weight at all among them.
TEST_F(GlVisualTest, MeshesSkinnedOnTheGpuLookAsSkinnedOnTheCpu) {
  constexpr int kColumns = 17, kRows = 6, kBones = 300;
  Mesh wide, small;
  MakeGrid(wide, kColumns, kRows, {-1.6f, 0, 0}, 0.2f);
  std::vector<BoneWeight> weights;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      BoneWeight w;
      w.index = {uint16_t(250 + c), uint16_t(280 + r), uint16_t(3 * c), uint16_t(kBones - 1 - c)};
      w.weight = {0.4f, 0.3f, 0.2f, 0.1f};
      weights.push_back(w);
    }
  weights[0].index[0] = 400;                     // past the bones: the renderer's own pose
  weights[1].weight = {0, 0, 0, 0};              // no weight: the renderer's own pose
  weights[2].weight = {0.8f, 0.6f, 0.4f, 0.2f};  // sums to 2
  wide.SetBoneWeights(std::move(weights));
  wide.SetBindPoses(std::vector<core::Mat4>(kBones, core::Mat4(1.0f)));
  MakeGrid(small, 5, 3, {-0.4f, -2.6f, 0}, 0.2f);
  std::vector<BoneWeight> smallWeights(15);
  for (size_t v = 0; v < smallWeights.size(); ++v) {
    smallWeights[v].index = {uint16_t(v % 3), uint16_t((v + 1) % 3), 0, 0};
    smallWeights[v].weight = {0.7f, 0.3f, 0, 0};
  }
  small.SetBoneWeights(std::move(smallWeights));
  small.SetBindPoses(std::vector<core::Mat4>(3, core::Mat4(1.0f)));

  SkinnedMeshRenderer::BoneArray bones;
  for (int b = 0; b < kBones; ++b) {
    auto& t = world.Create("bone").GetTransform();
    const float k = float(b);
    t.SetPosition({0.05f * std::sin(k), 0.05f * std::cos(k), 10 + 0.2f * std::sin(0.7f * k)});
    t.SetRotation(core::AngleAxis(25 * std::sin(1.3f * k), {0.3f, 1, 0.2f}));
    bones.push_back(&t);
  }
  bones[255] = nullptr;  // a missing bone: its entry is the renderer's own pose
  Material orange(ShaderKind::Lit, {0.9f, 0.5f, 0.1f, 1});
  auto& wideObject = world.Create("wide");
  wideObject.GetTransform().SetPosition({0, 0.1f, 10});
  wideObject.GetTransform().SetRotation(core::AngleAxis(-30, {0, 1, 0}));
  auto& wideRenderer = wideObject.AddComponent<SkinnedMeshRenderer>();
  wideRenderer.SetSharedMesh(&wide);
  wideRenderer.SetBones(bones);
  wideRenderer.SetSharedMaterial(&orange);
  auto& smallRenderer = world.Create("small").AddComponent<SkinnedMeshRenderer>();
  smallRenderer.SetSharedMesh(&small);
  smallRenderer.SetBones(SkinnedMeshRenderer::BoneArray{bones[10], bones[20], bones[30]});
  smallRenderer.SetSharedMaterial(&orange);

  Draw();
  const std::vector<uint8_t> gpu = pixels;
  // The same frame, its skinned meshes replaced by their vertices skinned on the CPU.
  const FrameData& frame = rs->LastFrame();
  std::vector<Mesh> reference(2);
  size_t made = 0;
  for (const DrawItem& item : frame.items) {
    if (item.kind != RendererKind::SkinnedMesh) continue;
    ASSERT_LT(made, reference.size());
    std::vector<Vertex> skinned;
    SkinVertices(frame, item, skinned);
    std::vector<Vec3> positions, normals;
    for (const Vertex& v : skinned) {
      positions.push_back(v.position);
      normals.push_back(v.normal);
    }
    Mesh& m = reference[made++];
    m.SetPositions(std::move(positions));
    m.SetNormals(std::move(normals));
    m.SetTriangles(item.mesh->Indices());
  }
  ASSERT_EQ(made, 2u);
  wideRenderer.SetEnabled(false);
  smallRenderer.SetEnabled(false);
  for (const Mesh& m : reference) world.Create("reference").AddComponent<MeshRenderer>(&m, &orange);
  Draw();

  int covered = 0, differing = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    covered += pixels[i] > 60;  // orange, not the dark blue background
    int most = 0;
    for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int(pixels[i + k]) - int(gpu[i + k])));
    differing += most > 4;
  }
  EXPECT_GT(covered, 5000);
  EXPECT_LE(differing, covered / 200) << "of " << covered << " pixels covered";
}

// A bone switch (what a cut does) moves a skinned mesh by its palette alone: the picture changes, and
// no vertex data goes to the GPU again.
TEST_F(GlVisualTest, ABoneSwitchMovesTheMeshWithoutUploadingIt) {
  Mesh strip;
  MakeGrid(strip, 2, 2, {-0.5f, -0.3f, 0}, 0.6f);
  BoneWeight left, right;
  right.index = {1, 0, 0, 0};
  strip.SetBoneWeights({left, right, left, right});
  strip.SetBindPoses({core::Mat4(1.0f), core::Mat4(1.0f)});
  Material green(ShaderKind::Lit, {0.1f, 0.85f, 0.1f, 1});
  auto& bone0 = world.Create("bone0").GetTransform();
  auto& bone1 = world.Create("bone1").GetTransform();
  auto& fake = world.Create("Fake_bone1").GetTransform();
  bone0.SetPosition({0, 0, 10});
  bone1.SetPosition({0, 0, 10});
  fake.SetPosition({0, 1.5f, 10});
  auto& renderer = world.Create("body").AddComponent<SkinnedMeshRenderer>();
  renderer.SetSharedMesh(&strip);
  renderer.SetBones(SkinnedMeshRenderer::BoneArray{&bone0, &bone1});
  renderer.SetSharedMaterial(&green);
  Draw();
  const uint64_t uploads = Gl().MeshUploads();
  EXPECT_LT(AtWorld({0.05f, 1.4f, 10}).g, 60);

  renderer.SetBone(1, &fake);
  Draw();
  EXPECT_GT(AtWorld({0.05f, 1.4f, 10}).g, 100);  // the right edge went up with the fake bone
  EXPECT_EQ(Gl().MeshUploads(), uploads);
}

// A thing standing well in front of the backdrop gets a thin dark outline
// just outside its silhouette, whatever draws it (a mesh here, a skinned
// mesh alike); the thing itself and the backdrop away from it keep their
// colours, and a thing lying on the backdrop gets none.
TEST_F(GlVisualTest, ThingsInFrontOfTheBackdropAreOutlined) {
  Mesh wall, square;
  MakeQuad(wall, 20);
  MakeQuad(square, 0.5f);
  Material grey(ShaderKind::Unlit, {0.6f, 0.6f, 0.6f, 1});
  Material red(ShaderKind::Unlit, {0.9f, 0.1f, 0.1f, 1});
  world.Create("wall").AddComponent<MeshRenderer>(&wall, &grey).GetTransform().SetPosition({0, 0, 24});
  auto& front = world.Create("front");
  front.GetTransform().SetPosition({0, 0, 10});
  front.AddComponent<MeshRenderer>(&square, &red);
  auto& flat = world.Create("flat");
  flat.GetTransform().SetPosition({0, 4, 23.99f});
  flat.AddComponent<MeshRenderer>(&square, &red);
  Draw();
  const Vec3 edge = camera->WorldToScreenPoint({0.5f, 0, 10});
  const Vec3 flatEdge = camera->WorldToScreenPoint({0.5f, 4, 23.99f});
  const auto luma = [](Pixel p) { return p.r + p.g + p.b; };
  EXPECT_LT(luma(At(edge.x + 1, edge.y)), luma(At(edge.x + 12, edge.y)) / 3);  // dark just outside
  EXPECT_GT(At(edge.x - 3, edge.y).r, 180);                                    // red inside
  EXPECT_GT(luma(At(edge.x + 12, edge.y)), 400);                               // grey further out
  EXPECT_GT(luma(At(flatEdge.x + 1, flatEdge.y)), 400);                        // no outline on the wall
}

}  // namespace
}  // namespace platform::render
