// The power-ups' HUD: bullets shown as the last slots of a row, and icons
// filled by the share left, following every change.
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/PowerUp/BulletsLeftUI.h"
#include "Scripts/Hacklands/UICleaver.h"
#include "Scripts/Hacklands/UISloMo.h"
#include "platform/ui/Image.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// With five slots and two bullets, slots 0 to 2 are off and slots 3 and 4 on, so the row empties
// from its front. A count above the slots lights all five, and zero lights none.
TEST(PowerUpHudTest, BulletsShowAsTheLastSlots) {
  Quendrix::Variables::IntVariable bullets{2};  // outlives the world, whose teardown unsubscribes from it
  testing_support::HeadlessWorld w;
  auto& o = w.Create("bullets");
  auto& ui = o.AddComponent<Hacklands::BulletsLeftUI>();
  ui._bulletsLeft = &bullets;
  for (int i = 0; i < 5; ++i)
    ui._images.push_back(&w.Create("slot", &o.GetTransform()).AddComponent<platform::ui::Image>());
  // One step lets the new components run before the first reading. The later changes are read
  // right after SetValue with no step between, so the images have to follow the variable's own
  // change notice.
  w.Step();
  auto shown = [&] {
    std::vector<bool> out;
    for (auto* image : ui._images) out.push_back(image->Enabled());
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, true}));
  bullets.SetValue(7);  // more than slots: all of them
  EXPECT_EQ(shown(), (std::vector<bool>(5, true)));
  bullets.SetValue(0);
  EXPECT_EQ(shown(), (std::vector<bool>(5, false)));
}

// The fill is the current amount over the full one: 100 of 100 gives 1, 2500 of 5000 gives 0.5,
// and 25 of 100 gives 0.25.
TEST(PowerUpHudTest, IconsFillWithTheShareLeftAndStayEmptyWithoutAFullAmount) {
  Quendrix::Variables::IntVariable health{100}, timeLeft{2500}, duration{5000};
  testing_support::HeadlessWorld w;
  auto& cleaver = w.Create("cleaver").AddComponent<Hacklands::UICleaver>();
  cleaver._current = &health;
  cleaver._max.ConstValue = 100;
  cleaver._icon = &cleaver.Object().AddComponent<platform::ui::Image>();
  auto& sloMo = w.Create("sloMo").AddComponent<Hacklands::UISloMo>();
  sloMo._timeLeft = &timeLeft;
  sloMo._startTime = &duration;
  sloMo._icon = &sloMo.Object().AddComponent<platform::ui::Image>();
  w.Step();
  EXPECT_FLOAT_EQ(cleaver._icon->FillAmount(), 1);
  EXPECT_FLOAT_EQ(sloMo._icon->FillAmount(), 0.5f);
  health.SetValue(25);
  EXPECT_FLOAT_EQ(cleaver._icon->FillAmount(), 0.25f);
  // A duration of 0 leaves no full amount to divide by, so 10 left must show an empty icon.
  duration.SetValue(0);
  timeLeft.SetValue(10);
  EXPECT_FLOAT_EQ(sloMo._icon->FillAmount(), 0);
}

}  // namespace
