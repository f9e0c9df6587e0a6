/*
 * Plays a three-frame sprite animation on an exact clock and checks what the renderer shows after
 * each step. Go makes the renderer visible and starts from the first frame, even in the middle of
 * a run. After the last frame the renderer is hidden, the first sprite is put back and the state
 * returns to IDLE.
 */
#include <gtest/gtest.h>

#include "Scripts/SpriteAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Animation {
namespace {

using platform::render::Sprite;

// Frames of 1/64 s and frame times of 4/64 s keep the clock exact.
constexpr double kStep = 1.0 / 64.0;

class SpriteAnimationTest : public ::testing::Test {
 protected:
  SpriteAnimationTest() {
    auto& flash = world.Create("Flash");
    renderer = &flash.AddComponent<platform::render::SpriteRenderer>();
    // Hidden at first, so any visible frame comes from Go.
    renderer->SetEnabled(false);
    animation = &flash.AddComponent<SpriteAnimation>();
    animation->_frames = {&a, &b, &c};
    animation->_frameTime = {0.0625f, 0.0625f, 0.0625f};
    animation->_renderer = renderer;
    world.Step(1, kStep);
  }

  testing_support::HeadlessWorld world;
  Sprite a, b, c;
  platform::render::SpriteRenderer* renderer = nullptr;
  SpriteAnimation* animation = nullptr;
};

TEST_F(SpriteAnimationTest, ShowsEachFrameOnceThenHides) {
  animation->Go();
  std::vector<const Sprite*> shown;
  int visibleFrames = 0;
  for (int i = 0; i < 20; ++i) {
    world.Step(1, kStep);
    if (!renderer->Enabled()) break;
    ++visibleFrames;
    // Notes a sprite only when it changes, so four steps on one frame count once.
    if (shown.empty() || shown.back() != renderer->GetSprite()) shown.push_back(renderer->GetSprite());
  }
  EXPECT_EQ(visibleFrames, 12);  // 3 x 0.0625 s
  EXPECT_EQ(shown, (std::vector<const Sprite*>{&a, &b, &c}));
  EXPECT_EQ(renderer->GetSprite(), &a);  // set back to the first frame as it hides
  EXPECT_EQ(animation->State(), SpriteAnimation::STATE::IDLE);
}

TEST_F(SpriteAnimationTest, GoDuringTheAnimationRestartsIt) {
  animation->Go();
  // Four steps show a, so the sixth falls on b.
  world.Step(6, kStep);
  EXPECT_EQ(renderer->GetSprite(), &b);
  animation->Go();
  world.Step(1, kStep);
  EXPECT_EQ(animation->FrameIndex(), 0);
  // Counts the step just taken. The total of 13 is 12 visible steps plus the one that hides the
  // renderer.
  int visibleFrames = 1;
  for (; visibleFrames < 20 && renderer->Enabled(); ++visibleFrames) world.Step(1, kStep);
  EXPECT_EQ(visibleFrames, 13);
}

TEST_F(SpriteAnimationTest, NothingToPlayWithoutFrames) {
  animation->_frames.clear();
  animation->Go();
  world.Step(3, kStep);
  EXPECT_FALSE(renderer->Enabled());
  EXPECT_EQ(animation->State(), SpriteAnimation::STATE::IDLE);
}

}  // namespace
}  // namespace Quendrix::Animation
