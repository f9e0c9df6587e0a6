/*
 * Tests a component that makes a toggle's background and its two labels follow the toggle's state.
 * It takes the state once when the world first steps and from then on through the toggle's change
 * event, so later changes show without another Step. The fixture wires every reference before the
 * first frame, and single tests alter that wiring before they step.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/UI/Buttons/ToggleImageSwapper.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using platform::core::Rgba;
using Quendrix::UI::ToggleImageSwapper;

// The fixture sets no colours on the swapper, so these have to equal its defaults.
const Rgba kOn{1, 1, 1, 1}, kOff{0, 0, 0, 1};

struct ToggleImageSwapperTest : ::testing::Test {
  ToggleImageSwapperTest() {
    auto& o = world.Create("Switch");
    o.AddComponent<platform::ui::UIRect>();
    background = &o.AddComponent<platform::ui::Image>();
    toggle = &o.AddComponent<platform::ui::Toggle>();
    toggle->TargetGraphic = background;
    onLabel = &world.Create("On", &o.GetTransform()).AddComponent<platform::ui::TextLabel>();
    offLabel = &world.Create("Off", &o.GetTransform()).AddComponent<platform::ui::TextLabel>();
    swapper = &o.AddComponent<ToggleImageSwapper>();
    swapper->_toggle = toggle;
    swapper->_onSprite = &onSprite;
    swapper->_textOn = onLabel;
    swapper->_textOff = offLabel;
  }
  testing_support::HeadlessWorld world;
  platform::render::Sprite onSprite;
  platform::ui::Image* background;
  platform::ui::Toggle* toggle;
  platform::ui::TextLabel *onLabel, *offLabel;
  ToggleImageSwapper* swapper;
};

TEST_F(ToggleImageSwapperTest, ShowsOneLabelAndTheImageForEachState) {
  // No event is sent, so the swapper has to read the toggle's state itself at its start.
  toggle->SetIsOnWithoutNotify(false);
  world.Step();
  EXPECT_TRUE(background->Enabled());
  EXPECT_EQ(background->OverrideSprite(), nullptr);
  EXPECT_TRUE(offLabel->Enabled());
  EXPECT_FALSE(onLabel->Enabled());
  EXPECT_EQ(offLabel->Color(), kOff);
  // The hidden label takes the colour too, so both always agree.
  EXPECT_EQ(onLabel->Color(), kOff);

  // No Step follows: the event reaches the swapper inside this call.
  toggle->SetIsOn(true);
  EXPECT_FALSE(background->Enabled());
  EXPECT_EQ(background->OverrideSprite(), &onSprite);
  EXPECT_FALSE(offLabel->Enabled());
  EXPECT_TRUE(onLabel->Enabled());
  EXPECT_EQ(offLabel->Color(), kOn);
  EXPECT_EQ(onLabel->Color(), kOn);

  toggle->SetIsOn(false);
  EXPECT_TRUE(offLabel->Enabled());
  EXPECT_FALSE(onLabel->Enabled());
  EXPECT_EQ(onLabel->Color(), kOff);
}

TEST_F(ToggleImageSwapperTest, WithOnlyTheOffLabelItStaysVisibleAndTakesTheColour) {
  swapper->_textOn = nullptr;
  // Disabled up front, so that the check below proves the swapper turned it on. With both labels
  // wired, a toggle that is on would hide this one.
  offLabel->SetEnabled(false);
  world.Step();  // the toggle starts on
  EXPECT_TRUE(offLabel->Enabled());
  EXPECT_EQ(offLabel->Color(), kOn);
  toggle->SetIsOn(false);
  EXPECT_TRUE(offLabel->Enabled());
  EXPECT_EQ(offLabel->Color(), kOff);
}

TEST_F(ToggleImageSwapperTest, StopsFollowingTheToggleOnceDestroyed) {
  world.Step();
  world.Scene().Destroy(*swapper);
  world.Step();
  toggle->SetIsOn(false);  // must not reach the destroyed swapper
  // The first Step hid this label because the toggle starts on. Had the swapper still reacted to
  // the switch, the label would be visible now.
  EXPECT_FALSE(offLabel->Enabled());
  EXPECT_EQ(toggle->OnValueChanged.Count(), 0u);
}

}  // namespace
