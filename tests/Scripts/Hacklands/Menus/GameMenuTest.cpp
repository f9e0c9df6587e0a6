/*
 * Opens the in-game bar under three settings of one mode and checks which of its four parts are
 * active: the time alone, everything but the time, or nothing at all.
 */
#include <gtest/gtest.h>

#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Menus/GameMenu.h"
#include "tests/Scripts/Hacklands/Menus/MenusFixture.h"

namespace {

using menus_testing::GameMenusTest;

TEST_F(GameMenusTest, GameMenuShowsOnlyWhatTheModeUses) {
  auto& mode = run.engine.Assets().Create<Hacklands::GameMode>("mode");
  auto& current = run.engine.Assets().Create<Hacklands::GameModeReference>("current");
  current.Reference = &mode;
  auto& menu = Add<Hacklands::GameMenu>("Bar");
  menu._currentGamemode = &current;
  // Linked below in the same order as the expected values, so index i means the same part in both.
  platform::scene::SceneObject* parts[4];
  for (auto*& part : parts) part = &scene->CreateObject("Part");
  menu._timeLeft = parts[0];
  menu._score = parts[1];
  menu._multiplier = parts[2];
  menu._powerUpButtons = parts[3];
  const struct {
    bool timed, keepScore, unlimited;
    bool expected[4];  // time, score, multiplier, power-ups
  } cases[] = {
      {true, false, false, {true, false, false, false}},  // timed without score
      {false, true, true, {false, true, true, true}},
      {false, false, false, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    mode.UseTimeLimit = c.timed;
    mode.KeepScore = c.keepScore;
    mode.UnlimitedPowerUps = c.unlimited;
    // The mode is changed while the menu is closed, since opening is what applies it. The parts
    // keep their state from the case before, so opening has to switch them off as well as on.
    Open(menu);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[i]->ActiveSelf(), c.expected[i]) << "part " << i;
    Close(menu);
  }
}

}  // namespace
