// Draws a real frame through the GL backend and checks its pixels: a lit
// mesh, a skinned mesh, a sprite, a line trail and overlay quads must each
// appear where the camera puts them. Needs an X display with OpenGL 3.3
// (the tests run under xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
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
