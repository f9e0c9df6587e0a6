// The lives row of the in-game bar: it follows the shared lives, pops and
// fades a lost life, shows only in modes played with lives and lets go of the
// variable when destroyed.
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Scripts/Hacklands/LivesIndicator.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "tests/Scripts/Hacklands/RulesAssets.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

using platform::core::Rgba;

struct LivesRow {
  explicit LivesRow(bool playedWithLives) {
    Quendrix::Core::TheTime::ResetForTests();  // real frame time of 1/30 s
    a.mode.GameOverWhenOutOfLives = playedWithLives;
    a.lives.SetValue(3);
    row = &world.Create("Lives");
    indicator = &row->AddComponent<LivesIndicator>();
    indicator->_currentGamemode = &a.reference;
    indicator->_currentLives = &a.lives;
    indicator->_pulseTime = 0.2f;
    for (int i = 0; i < 3; ++i) {
      auto& icon = world.Create("Life", &row->GetTransform());
      icon.AddComponent<platform::ui::UIRect>();
      indicator->_icons.push_back(&icon.AddComponent<platform::ui::Image>());
    }
  }
  const Rgba& Color(int i) const { return indicator->_icons[i]->Color(); }
  float Scale(int i) const { return indicator->_icons[i]->GetTransform().LocalScale().x; }
  bool Shown(int i) const { return indicator->_icons[i]->Object().ActiveSelf(); }

  rules_testing::RulesAssets a;  // outlives the world, as the shared assets outlive a scene
  testing_support::HeadlessWorld world;
  platform::scene::SceneObject* row = nullptr;
  LivesIndicator* indicator = nullptr;
};

TEST(LivesIndicatorTest, LightsOneIconPerLifeAndPopsALostOneBeforeItFades) {
  LivesRow r(true);
  r.world.Step();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.Color(i), r.indicator->_litColor) << i;

  r.a.lives.SetValue(2);
  EXPECT_EQ(r.Color(2), r.indicator->_flashColor);  // at once, in the change callback
  r.world.Step(2);
  EXPECT_GT(r.Scale(2), 1.2f);
  EXPECT_NE(r.Color(2), r.indicator->_flashColor);
  EXPECT_NE(r.Color(2), r.indicator->_lostColor);
  r.world.Step(6);  // past the 0.2 s pulse
  EXPECT_EQ(r.Color(2), r.indicator->_lostColor);
  EXPECT_EQ(r.Scale(2), 1);
  EXPECT_EQ(r.Color(0), r.indicator->_litColor);
  EXPECT_EQ(r.Color(1), r.indicator->_litColor);

  // Out of lives, then a new game's three lives light every icon again at once.
  r.a.lives.SetValue(-1);
  r.world.Step(8);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.Color(i), r.indicator->_lostColor) << i;
  r.a.lives.SetValue(1);
  r.world.Step(1);
  r.a.lives.SetValue(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.Color(i), r.indicator->_litColor) << i;
    EXPECT_EQ(r.Scale(i), 1) << i;
  }
}

TEST(LivesIndicatorTest, StartsFromTheLivesAlreadySetWithoutAPop) {
  LivesRow r(true);
  r.a.lives.SetValue(1);  // set before the bar first shows
  r.world.Step();
  EXPECT_EQ(r.Color(0), r.indicator->_litColor);
  EXPECT_EQ(r.Color(1), r.indicator->_lostColor);
  EXPECT_EQ(r.Color(2), r.indicator->_lostColor);
  EXPECT_EQ(r.Scale(2), 1);
}

TEST(LivesIndicatorTest, ShownOnlyInModesThatEndWhenOutOfLives) {
  for (const bool withLives : {true, false}) {
    LivesRow r(withLives);
    r.world.Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.Shown(i), withLives) << withLives << " " << i;
  }
  // The mode is read again each time the bar shows; no mode at all hides the row.
  LivesRow r(false);
  r.world.Step();
  r.a.mode.GameOverWhenOutOfLives = true;
  r.row->SetActive(false);
  r.row->SetActive(true);
  EXPECT_TRUE(r.Shown(0));
  r.a.reference.Reference = nullptr;
  r.row->SetActive(false);
  r.row->SetActive(true);
  EXPECT_FALSE(r.Shown(0));
}

TEST(LivesIndicatorTest, LetsGoOfTheLivesWhenDestroyed) {
  LivesRow r(true);
  r.world.Step();
  EXPECT_EQ(r.a.lives.OnChanged.Count(), 1u);
  r.world.Scene().Destroy(*r.row);
  r.world.Step();
  EXPECT_EQ(r.a.lives.OnChanged.Count(), 0u);
  r.a.lives.SetValue(0);  // nobody left to call
}

}  // namespace
}  // namespace Hacklands
