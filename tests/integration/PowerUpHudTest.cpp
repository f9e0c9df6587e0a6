// The power-ups' indicators on the game scene's HUD: hidden until their
// power-up starts, then following it as it wears off (a bullet less per shot,
// the cleaver's and the slow motion's icons draining), laid out under the top
// bar clear of the multiplier bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/PowerUp/BulletsLeftUI.h"
#include "Scripts/Hacklands/UICleaver.h"
#include "Scripts/Hacklands/UISloMo.h"
#include "content/Launchers.h"
#include "content/PowerUpHud.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using platform::scene::SceneObject;
using platform::ui::Rect;
using STATE = Hacklands::GameRoot::STATE;

struct PowerUpHudTest : ::testing::Test {
  PowerUpHudTest() {
    world.StartGame(world.game->Mode(testing_support::kClassicMode));
    EXPECT_GT(world.StepUntilState(STATE::SHOWING_GAME_MENU), 0);
    row = Scene().FindObject("PowerUpIndicators");
  }
  platform::scene::Scene& Scene() { return *world.engine.Scenes().GetSceneByBuildIndex(content::kGameScene); }
  Quendrix::Variables::IntVariable& Int(const char* name) {
    return *world.engine.Assets().Find<Quendrix::Variables::IntVariable>(name);
  }
  Hacklands::BulletsLeftUI& Bullets() { return *row->GetComponent<Hacklands::BulletsLeftUI>(); }
  float CleaverFill() { return row->GetComponent<Hacklands::UICleaver>()->_icon->FillAmount(); }
  float SloMoFill() { return row->GetComponent<Hacklands::UISloMo>()->_icon->FillAmount(); }
  // How many bullets show; they must be the last ones of the row.
  int BulletsShown() {
    const auto& images = Bullets()._images;
    std::vector<bool> on;
    for (const platform::ui::Image* image : images) on.push_back(image->IsActiveAndEnabled());
    const int shown = int(std::count(on.begin(), on.end(), true));
    for (size_t i = 0; i < on.size(); ++i) EXPECT_EQ(on[i], i >= on.size() - size_t(shown)) << "bullet " << i;
    return shown;
  }
  static Rect ScreenRect(const SceneObject& o) {
    platform::core::Vec3 c[4];
    o.GetComponent<platform::ui::UIRect>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  DataFolder folder{"poweruphud"};
  GameWorld world{folder.path};
  SceneObject* row = nullptr;
};

TEST_F(PowerUpHudTest, GunShowsAFullClipAndLosesABulletPerShotUntilNoneShows) {
  ASSERT_NE(row, nullptr);
  const int clip = Int(content::kBullets).Value();
  ASSERT_EQ(int(Bullets()._images.size()), clip);
  EXPECT_EQ(BulletsShown(), 0);

  world.Root()->ActivateGun();
  world.Step(2);
  EXPECT_EQ(BulletsShown(), clip);
  for (int left = clip - 1; left >= 0; --left) {
    world.script->Click({270, 420});
    world.Step(3);
    ASSERT_EQ(Int(content::kBulletsLeft).Value(), left);
    EXPECT_EQ(BulletsShown(), left);
  }
  // A new clip replaces what was left.
  world.Root()->ActivateGun();
  world.Step(2);
  EXPECT_EQ(BulletsShown(), clip);
}

TEST_F(PowerUpHudTest, CleaverAndSlowMotionIconsFillWhenStartedAndDrainAsTheyWearOff) {
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(CleaverFill(), 0);
  EXPECT_EQ(SloMoFill(), 0);

  world.Root()->ActivateCleaver();
  world.Root()->ActivateSloMo();
  world.Step(2);
  EXPECT_GE(CleaverFill(), 0.97f);  // a cut in these frames may already cost a point
  EXPECT_GT(SloMoFill(), 0.98f);

  Int(content::kCleaverHealth).SetValue(40);  // as sixty slicing frames leave it
  EXPECT_FLOAT_EQ(CleaverFill(), 0.4f);
  world.Step(150);  // 150 real frames of 16 ms of the 5000 ms
  EXPECT_NEAR(SloMoFill(), 1 - 152 * 16 / 5000.0f, 0.01f);

  ASSERT_GT(world.StepUntil([&] { return world.TimeScale() == 1; }, 400), 0);
  EXPECT_EQ(SloMoFill(), 0);
}

TEST_F(PowerUpHudTest, RowSitsUnderTheTopBarClearOfTheMultiplierBarAndInsideTheScreen) {
  ASSERT_NE(row, nullptr);
  world.Root()->ActivateGun();
  world.Step(2);
  const Rect strip = ScreenRect(*Scene().FindObject("Strip"));
  const Rect bar = ScreenRect(*Scene().FindObject("MultiplierBar"));
  for (const char* name : {"CleaverIcon", "SloMoIcon"}) {
    const Rect icon = ScreenRect(*Scene().FindObject(name));
    EXPECT_LE(icon.y + icon.height, strip.y) << name;
    EXPECT_LE(icon.y + icon.height, bar.y) << name;
    EXPECT_GE(icon.x, 0) << name;
  }
  const Rect last = ScreenRect(Bullets()._images.back()->Object());
  EXPECT_LE(last.y + last.height, bar.y);
  EXPECT_LE(last.x + last.width, 540);
}

}  // namespace
