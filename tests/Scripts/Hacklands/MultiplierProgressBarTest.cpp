/*
 * Checks how a score between two bounds becomes the fill of a bar and when the multiplier text
 * shows, first with live components that watch variables, then with the static Fill alone.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/MultiplierProgressBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

TEST(MultiplierProgressBarTest, FillsBetweenTheBoundsAndShowsTheMultiplierAboveOne) {
  // Declared outside the block so that they outlive the world and their subscriber counts can be
  // read after the bar is gone.
  Quendrix::Variables::IntVariable min(1000), max(3000), score(2000), multiplier(1);
  {
    testing_support::HeadlessWorld world;
    auto& o = world.Create("Bar");
    auto& bar = o.AddComponent<MultiplierProgressBar>();
    bar._image = &o.AddComponent<platform::ui::Image>();
    bar._multiplierText = &world.Create("x").AddComponent<platform::ui::TextLabel>();
    bar._min = &min;
    bar._max = &max;
    bar._currentScore = &score;
    bar._currentMultiplier = &multiplier;
    world.Step();
    EXPECT_EQ(bar._image->Type, platform::ui::ImageType::Filled);
    EXPECT_EQ(bar._image->Method, platform::ui::FillMethod::Horizontal);
    // (2000 - 1000) / (3000 - 1000) = 0.5; the later score of 2500 gives 1500 / 2000 = 0.75.
    EXPECT_FLOAT_EQ(bar._image->FillAmount(), 0.5f);
    EXPECT_FALSE(bar._multiplierText->Enabled());

    score.SetValue(2500);
    multiplier.SetValue(2);
    world.Step();
    EXPECT_FLOAT_EQ(bar._image->FillAmount(), 0.75f);
    EXPECT_TRUE(bar._multiplierText->Enabled());
    EXPECT_EQ(score.OnChanged.Count(), 1u);
  }
  // Destroyed with its world: no subscriber is left on the shared variables.
  EXPECT_EQ(score.OnChanged.Count(), 0u);
  EXPECT_EQ(multiplier.OnChanged.Count(), 0u);
}

TEST(MultiplierProgressBarTest, EqualBoundsGiveAnEmptyBarNotADivisionByZero) {
  // With three equal values a plain quotient would be 0 / 0.
  EXPECT_EQ(MultiplierProgressBar::Fill(500, 500, 500), 0);
  EXPECT_FLOAT_EQ(MultiplierProgressBar::Fill(255000, 255000, 511000), 0);
}

}  // namespace
}  // namespace Hacklands
