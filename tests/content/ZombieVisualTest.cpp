/*
 * Renders two zombies side by side through OpenGL and judges the frames by counting pixels of a
 * given colour instead of comparing stored images. The classic zombie falls in the left half and
 * the clown in the right, so a range of columns picks one of them. One frame is grabbed while both
 * stand; then the classic zombie is released, cut twice and stepped, and a second frame is set
 * against the first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/ZombieLooks.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlBackend.h"
#include "tests/content/ZombieWorld.h"
#include "tests/support/GlWindow.h"

namespace content {
namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Pixels {
  std::vector<uint8_t> rgba;
  // Pixels in columns [x0, x1) that satisfy `test(r, g, b)`.
  template <typename Test>
  int Count(int x0, int x1, Test test) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = x0; x < x1; ++x) {
        // Rows lie one after another at four bytes a pixel, so x 10, y 2 starts at byte (2 * 540 +
        // 10) * 4 = 4360.
        const uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        n += test(p[0], p[1], p[2]);
      }
    return n;
  }
};

TEST(ZombieVisualTest, ClassicAndClownZombiesDrawAndLoseTheirHeads) {
  auto gl = testing_support::OpenGlWindow(kWidth, kHeight, 0);
  // Without a usable window there is nothing to draw into, so the test is skipped rather than
  // failed.
  if (!gl.skip.empty()) GTEST_SKIP() << gl.skip;

  testing_support::ZombieWorld z;  // a classic zombie at the origin
  z.render.SetBackend(std::move(gl.backend));
  z.render.SetScreenSize(kWidth, kHeight);
  auto& cameraObject = z.world.Create("Camera");
  // x 0.4 is midway between the zombies at 0 and 0.8, which puts one on each side of the middle
  // column.
  cameraObject.GetTransform().SetPosition({0.4f, 1.0f, -3.4f});
  auto& camera = cameraObject.AddComponent<platform::render::Camera>();
  camera.SetBackgroundColor({0, 0, 0, 1});
  ZombieSettings clownSettings;
  clownSettings.name = "ZombieClownLook";
  clownSettings.look = ZombieLooks(z.world.engine.Assets()).clown;
  auto& clown = z.world.Scene().Instantiate(InstallZombie(z.world.engine.Assets(), clownSettings), {0.8f, 0.05f, 0});
  z.zombie->GetTransform().SetPosition({0, 0.05f, 0});
  z.world.Step();

  auto grab = [&](const char* name) {
    Pixels p;
    platform::render::GlBackend::ReadPixels(kWidth, kHeight, p.rgba);
    testing_support::SaveSnapshot("HACKLANDS_ZOMBIE_SNAPSHOTS", std::string(name) + ".png", kWidth, kHeight, p.rgba);
    return p;
  };
  // The background is black and sums to 0; the margin of 30 keeps near-black pixels out of the
  // count.
  auto lit = [](int r, int g, int b) { return r + g + b > 30; };
  auto brightRed = [](int r, int g, int b) { return r > 150 && g < 70 && b < 70; };
  const Pixels standing = grab("standing");
  const int half = kWidth / 2;
  EXPECT_GT(standing.Count(0, half, lit), 8000);       // the classic zombie, left
  EXPECT_GT(standing.Count(half, kWidth, lit), 8000);  // the clown, right
  // With no bright red on the classic zombie, the same test on the right half singles out the
  // clown's paint.
  EXPECT_EQ(standing.Count(0, half, brightRed), 0);
  EXPECT_GT(standing.Count(half, kWidth, brightRed), 30);  // red nose and shoes

  // Physics must have the ragdoll before the cuts, so that the severed pieces can fly during the
  // steps that follow.
  z.Release();
  testing_support::ZombieWorld::Slice(*z.doll->_head, {0.0f, 0.25f, 0});  // straight up
  // And an arm, cut at the shoulder and thrown outwards.
  Quendrix::DismemberDoll::BodyPart* arm = nullptr;
  for (auto* part : z.doll->_parts)
    if (!arm && part->Object().Name().find("ArmL") != std::string::npos) arm = part;
  ASSERT_NE(arm, nullptr);
  testing_support::ZombieWorld::Slice(*arm, {0.25f, 0.05f, 0});
  z.world.Step(12);
  const Pixels popped = grab("popped");
  // The head flew up off the screen's top rows of the zombie, and nothing stretched after it.
  auto column = [](const Pixels& p, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* q = &p.rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        n += q[0] + q[1] + q[2] > 30;
      }
    return n;
  };
  // Compares lit pixels in the left half over rows 0 to 479. It asks for a change in either
  // direction, not for a particular amount.
  EXPECT_NE(column(standing, 0, half, 0, kHeight / 2), column(popped, 0, half, 0, kHeight / 2));
  (void)clown;
}

}  // namespace
}  // namespace content
