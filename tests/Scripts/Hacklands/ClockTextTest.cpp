/*
 * Checks how a time in milliseconds turns into two texts, minutes with seconds and the tenths, and
 * how a clock in the scene follows its variable. Format is tried alone on a table of values; the
 * component then runs in a world that is destroyed to see its subscription end.
 */
#include <gtest/gtest.h>

#include <string>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/ClockText.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

TEST(ClockTextTest, SplitsMinutesAndSecondsFromTheTenths) {
  struct Case {
    int ms;
    const char *minutesSeconds, *tenths;
  };
  // Digits are cut off, not rounded: 83456 is 1 minute, 23 seconds and 456 left over, hence .4.
  // Negative times count as zero, and minutes may grow to three digits.
  const Case cases[] = {
      {58512, "00:58", ".5"}, {83456, "01:23", ".4"}, {999, "00:00", ".9"},
      {0, "00:00", ".0"},     {-40, "00:00", ".0"},   {6000000, "100:00", ".0"},
  };
  std::string minutesSeconds, tenths;
  for (const Case& c : cases) {
    ClockText::Format(c.ms, minutesSeconds, tenths);
    EXPECT_EQ(minutesSeconds, c.minutesSeconds) << c.ms;
    EXPECT_EQ(tenths, c.tenths) << c.ms;
  }
}

TEST(ClockTextTest, FollowsTheTimeAndLetsGoOfItWhenDestroyed) {
  // Lives outside the block so that it outlasts the world and its handlers can be counted
  // afterwards.
  Quendrix::Variables::IntVariable time(58512);
  {
    testing_support::HeadlessWorld world;
    auto& o = world.Create("Clock");
    auto& clock = o.AddComponent<ClockText>();
    clock._milliseconds = &time;
    clock._minutesSeconds = &o.AddComponent<platform::ui::TextLabel>();
    clock._tenths = &world.Create("Tenths").AddComponent<platform::ui::TextLabel>();
    world.Step();
    EXPECT_EQ(clock._minutesSeconds->Text(), "00:58");
    EXPECT_EQ(clock._tenths->Text(), ".5");
    time.SetValue(57990);
    // No step is needed: the labels change within SetValue.
    EXPECT_EQ(clock._minutesSeconds->Text(), "00:57");
    EXPECT_EQ(clock._tenths->Text(), ".9");
  }
  EXPECT_EQ(time.OnChanged.Count(), 0u);
}

}  // namespace
}  // namespace Hacklands
