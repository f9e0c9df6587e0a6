// The props drawn by the OpenGL backend in a real window (under xvfb-run):
// a pink brain and a blue one, a red barrel, and the three bonus discs with
// their icons, each in its own column of the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <span>

#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/BonusItems/BonusSliceable.h"
#include "Scripts/Hacklands/Brain.h"
#include "Scripts/Hacklands/LaunchEvent.h"
#include "content/Props.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/scene/ObjectTemplate.h"
#include "tests/support/GlWindow.h"
#include "tests/support/HeadlessWorld.h"

namespace {

constexpr int kWidth = 600, kHeight = 200;

TEST(PropsVisualTest, BrainsBarrelAndBonusesDrawInTheirColours) {
  auto gl = testing_support::OpenGlWindow(kWidth, kHeight, 0);
  if (!gl.skip.empty()) GTEST_SKIP() << gl.skip;

  testing_support::HeadlessWorld world;
  auto& render = world.engine.AddSystem<platform::render::RenderSystem>();
  render.SetBackend(std::move(gl.backend));
  render.SetScreenSize(kWidth, kHeight);
  auto& camera = world.Create("Camera").AddComponent<platform::render::Camera>();
  camera.GetTransform().SetPosition({0, 0, -1.75f});
  camera.SetBackgroundColor({0, 0, 0, 1});
  const content::PropSet props = content::InstallProps(world.engine.Assets());
  auto& scene = world.Scene();
  // Columns of 1 m at x = -2.5 .. 2.5: brain, brain with the time look, barrel, three bonuses.
  scene.Instantiate(*props.brain, {-2.5f, 0, 0});
  auto& timeBrain = *scene.Instantiate(*props.brain, {-1.5f, 0, 0}).GetComponent<Hacklands::Brain>();
  timeBrain.SetMaterial(props.brainTimeLook);
  scene.Instantiate(*props.barrel, {-0.5f, 0, 0}, platform::core::FromEuler({0, 0, 20}));
  const std::span<const content::PowerUpContent> kinds = content::PowerUpTable();
  for (size_t i = 0; i < kinds.size(); ++i) {
    auto& bonus = *scene.Instantiate(*props.bonus, {0.5f + float(i), 0, 0}).GetComponent<Hacklands::BonusSliceable>();
    bonus.Setup({platform::scene::Object(), platform::scene::Object::From(props.Bonus(kinds[i].id).item)});
  }
  world.Step(2);

  std::vector<uint8_t> rgba;
  platform::render::GlBackend::ReadPixels(kWidth, kHeight, rgba);
  testing_support::SaveSnapshot("HACKLANDS_PROP_SNAPSHOTS", "props.png", kWidth, kHeight, rgba);
  // Pixels of column `c` (0..5) that pass `test`.
  auto count = [&](int c, auto test) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = c * kWidth / 6; x < (c + 1) * kWidth / 6; ++x) {
        const uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        n += test(int(p[0]), int(p[1]), int(p[2]));
      }
    return n;
  };
  auto pink = [](int r, int g, int b) { return r > 120 && r > g + 30 && b > g; };
  auto blue = [](int r, int, int b) { return b > 120 && b > r + 40; };
  auto red = [](int r, int g, int b) { return r > 100 && g < r / 2 && b < r / 2; };
  auto lit = [](int r, int g, int b) { return r + g + b > 60; };
  EXPECT_GT(count(0, pink), 1500);
  EXPECT_GT(count(1, blue), 1500);
  EXPECT_GT(count(2, red), 1500);
  for (int c = 3; c < 6; ++c) EXPECT_GT(count(c, lit), 3000) << "bonus " << c - 3;
}

}  // namespace
