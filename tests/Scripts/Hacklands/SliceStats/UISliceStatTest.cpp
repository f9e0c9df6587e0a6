/*
 * Checks that a stat row fills its labels on its first frame and again when Refresh is called. The
 * name reaches its label through a text setter, while the amounts go straight to theirs, and a
 * label pointer left unset has to be tolerated.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/SliceStats/UISliceStat.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

TEST(UISliceStat, ShowsTheAmountsOnItsFirstFrameAndOnRefresh) {
  testing_support::HeadlessWorld world;
  Quendrix::DataAssets::TextItem name;
  name.Text.push_back({nullptr, "Heads"});
  SliceStat stat;
  stat.DisplayName = &name;
  stat.Increase();
  auto& row = world.Create("row");
  auto& nameLabel = world.Create("name").AddComponent<platform::ui::TextLabel>();
  auto& nameSetter = row.AddComponent<Quendrix::UI::TmpTextSetter>();
  nameSetter._tmpText = &nameLabel;
  auto& current = world.Create("current").AddComponent<platform::ui::TextLabel>();
  auto& allTime = world.Create("all").AddComponent<platform::ui::TextLabel>();
  auto& ui = row.AddComponent<UISliceStat>();
  ui._sliceStat = &stat;
  ui._name = &nameSetter;
  ui._current = &current;
  ui._allTime = &allTime;  // no label for the best game
  world.Step();
  EXPECT_EQ(nameSetter.Text, &name);
  EXPECT_EQ(nameLabel.Text(), "Heads");
  EXPECT_EQ(current.Text(), "1");
  EXPECT_EQ(allTime.Text(), "1");

  // The reset puts the current amount back to 0, so two increases make it 2, while the all-time
  // amount keeps the earlier slice: 1 + 2 = 3.
  stat.ResetCurrent();
  stat.Increase();
  stat.Increase();
  ui.Refresh();
  EXPECT_EQ(current.Text(), "2");
  EXPECT_EQ(allTime.Text(), "3");  // the unsaved first game counts in the total too
}

}  // namespace
}  // namespace Hacklands
