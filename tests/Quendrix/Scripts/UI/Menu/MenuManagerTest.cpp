/*
 * Tests a manager that keeps at most one of its menus on screen. Go starts all menus and the
 * manager waits in LOADING until each is ready, then shows the initial one. Later Show calls are
 * queued and taken one at a time, and each hides the other menus and passes through TRANSITIONING.
 * Hide and the button calls are flags that a later update reads. The menus run their own state
 * machines, so the manager's state and a menu's visibility can differ for some frames.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "platform/scene/SceneObject.h"
#include "tests/Quendrix/Scripts/UI/Menu/TestMenu.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using menu_test::TestMenu;
using platform::scene::SceneObject;
using Quendrix::DataAssets::Identifier;
using Quendrix::UI::Menu::MenuManager;
using STATE = MenuManager::STATE;

struct MenuManagerTest : ::testing::Test {
  MenuManagerTest() {
    SceneObject& host = world.Create("Menus");
    manager = &host.AddComponent<MenuManager>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = world.Create("Menu", &host.GetTransform());
      menus[i] = &o.AddComponent<TestMenu>();
      menus[i]->ID = &ids[i];
      menus[i]->_root = &world.Create("Root", &o.GetTransform());
      menus[i]->_backButton = &world.Create("Back", &menus[i]->_root->GetTransform());
      manager->_menus.push_back(menus[i]);
    }
    manager->InitialMenu = &ids[0];
    // A menu has no state machine before its first frame and would lose the Go that the manager
    // passes on.
    world.Step();  // every menu has had its first frame
  }
  // Go, then frames until the initial menu shows.
  void Start() {
    manager->Go();
    world.Step(8);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(manager->State(), STATE::SHOWING_MENU);
    ASSERT_TRUE(menus[0]->IsVisible());
  }
  int Visible() const {
    int n = 0;
    // IsVisible is false while a menu still slides in, so only menus that are fully in are
    // counted.
    for (auto* m : menus) n += m->IsVisible();
    return n;
  }

  testing_support::HeadlessWorld world;
  Identifier ids[3] = {Identifier("main"), Identifier("options"), Identifier("language")};
  MenuManager* manager;
  TestMenu* menus[3];
};

TEST_F(MenuManagerTest, StartsTheMenusAndShowsTheInitialOneWithItsBackButton) {
  EXPECT_EQ(manager->State(), STATE::LIMBO);
  world.Step();
  EXPECT_EQ(manager->State(), STATE::LIMBO) << "nothing happens before Go";
  manager->Go();
  world.Step();
  EXPECT_EQ(manager->State(), STATE::LOADING);
  EXPECT_FALSE(manager->IsInitialized());
  world.Step(8);
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(manager->State(), STATE::SHOWING_MENU);
  EXPECT_EQ(manager->CurrentMenu(), menus[0]);
  EXPECT_EQ(Visible(), 1);
  EXPECT_TRUE(menus[0]->_backButton->ActiveSelf());
}

TEST_F(MenuManagerTest, WaitsForSlowMenusBeforeShowingAnything) {
  // One slow menu holds back the whole manager, including the initial menu, which would be ready
  // much earlier.
  menus[2]->initFrames = 5;
  manager->Go();
  world.Step(4);
  EXPECT_EQ(manager->State(), STATE::LOADING);
  EXPECT_FALSE(manager->IsInitialized());
  world.Step(6);
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_TRUE(menus[0]->IsVisible());
}

TEST_F(MenuManagerTest, InitialMenuByReferenceWhenNoIdentifier) {
  // The identifier is cleared so that the choice has to fall back on the object reference.
  manager->InitialMenu = nullptr;
  manager->InitialMenuObject = menus[1];
  manager->Go();
  world.Step(8);
  EXPECT_TRUE(menus[1]->IsVisible());
  EXPECT_EQ(Visible(), 1);
}

TEST_F(MenuManagerTest, ShowingAnotherMenuHidesTheCurrentOne) {
  Start();
  manager->Show(&ids[1], false);
  world.Step(4);
  EXPECT_EQ(manager->CurrentMenu(), menus[1]);
  EXPECT_TRUE(menus[1]->IsVisible());
  EXPECT_FALSE(menus[1]->_backButton->ActiveSelf());
  EXPECT_EQ(Visible(), 1);
  // The manager hides the old menu itself, so the caller needs no Hide before a Show.
  EXPECT_EQ(menus[0]->hides, 1);
  EXPECT_FALSE(menus[0]->_root->ActiveSelf());
}

TEST_F(MenuManagerTest, TwoRequestsInOneFrameAreServedInOrder) {
  Start();
  manager->Show(&ids[1], true);
  manager->Show(menus[2], true);
  world.Step();
  // A frame takes one request from the queue: the first is being served and the second still
  // waits.
  EXPECT_EQ(manager->PendingShows(), 1u);
  world.Step(8);
  EXPECT_EQ(manager->CurrentMenu(), menus[2]);
  EXPECT_TRUE(menus[2]->IsVisible());
  EXPECT_EQ(Visible(), 1);
  // The menu in between is not skipped: it is shown and hidden once on the way to the last one.
  EXPECT_EQ(menus[1]->shows, 1);
  EXPECT_EQ(menus[1]->hides, 1);
}

TEST_F(MenuManagerTest, ShowingTheShownMenuAgainKeepsItAndTakesTheNewBackFlag) {
  Start();
  manager->Show(&ids[0], false);
  world.Step();
  // The manager goes through a transition even when the requested menu is the one already showing.
  EXPECT_EQ(manager->State(), STATE::TRANSITIONING);
  world.Step(3);
  EXPECT_TRUE(menus[0]->IsVisible());
  EXPECT_EQ(menus[0]->shows, 1);
  EXPECT_FALSE(menus[0]->ShowBackButton());
  EXPECT_TRUE(menus[0]->_backButton->ActiveSelf()) << "changes only at the next ShowButtons";
  manager->ShowButtons();
  world.Step();
  EXPECT_FALSE(menus[0]->_backButton->ActiveSelf());
}

TEST_F(MenuManagerTest, UnknownMenuHidesEveryMenuAndKeepsTheState) {
  Start();
  Identifier stranger("stranger");
  manager->Show(&stranger, true);
  world.Step(4);
  EXPECT_EQ(manager->State(), STATE::SHOWING_MENU);
  // The other menus are hidden even though no menu matches, and the manager still names the first
  // one as current. Neither its state nor CurrentMenu therefore tells whether a menu is on screen.
  EXPECT_EQ(manager->CurrentMenu(), menus[0]);
  EXPECT_EQ(Visible(), 0);
}

TEST_F(MenuManagerTest, HideWinsOverButtonFlagsWhichAreThenDiscarded) {
  Start();
  manager->Hide();
  // Both flags are set before the same update. Hide is acted on first, and the buttons flag must
  // not survive to affect the next menu.
  manager->HideButtons();
  world.Step();
  EXPECT_EQ(manager->State(), STATE::HIDING);
  world.Step();
  EXPECT_EQ(manager->State(), STATE::READY);
  world.Step(3);
  EXPECT_EQ(Visible(), 0);
  // The request made while hiding still waits in the queue and is served from READY.
  manager->Show(&ids[1], true);
  world.Step(4);
  EXPECT_TRUE(menus[1]->IsVisible());
  EXPECT_TRUE(menus[1]->_backButton->ActiveSelf()) << "the buttons flag was discarded";
}

TEST_F(MenuManagerTest, ButtonFlagsActOnTheCurrentMenuButNotWhileTransitioning) {
  Start();
  manager->HideButtons();
  world.Step();
  EXPECT_FALSE(menus[0]->_backButton->ActiveSelf());
  manager->ShowButtons();
  world.Step();
  EXPECT_TRUE(menus[0]->_backButton->ActiveSelf());

  manager->Show(&ids[1], true);
  world.Step();
  ASSERT_EQ(manager->State(), STATE::TRANSITIONING);
  manager->HideButtons();
  world.Step(4);
  // Had the flag been kept through the transition, it would have hidden the new menu's back
  // button.
  EXPECT_TRUE(menus[1]->_backButton->ActiveSelf());
}

TEST_F(MenuManagerTest, ShowRequestWhileTheCurrentMenuSlidesInLeavesOnlyTheNewOneShowing) {
  // A long slide-in keeps the first menu in unveiling while the manager already reports
  // SHOWING_MENU, because the manager does not wait for the slide to end.
  menus[0]->unveilFrames = 6;
  manager->Go();
  world.Step(5);
  ASSERT_EQ(manager->State(), STATE::SHOWING_MENU);
  ASSERT_EQ(menus[0]->Machine()->CurrentState(), &menus[0]->StateUnveiling);
  manager->Show(&ids[1], true);
  // Enough frames for the first menu to finish sliding in, take the hide that waited for it, and
  // slide out.
  world.Step(12);
  EXPECT_TRUE(menus[1]->IsVisible());
  EXPECT_FALSE(menus[0]->IsVisible());
  EXPECT_FALSE(menus[0]->_root->ActiveSelf());
}

TEST(MenuManagerEmptyTest, WithoutMenusItIsReadyAtOnceAndMatchesNothing) {
  testing_support::HeadlessWorld world;
  auto& manager = world.Create("Menus").AddComponent<MenuManager>();
  manager.Go();
  world.Step();
  // Even with nothing to wait for, loading takes a frame of its own.
  EXPECT_FALSE(manager.IsInitialized());
  world.Step();
  EXPECT_TRUE(manager.IsInitialized());
  Identifier id("any");
  manager.Show(&id, true);
  world.Step(3);
  EXPECT_EQ(manager.State(), STATE::READY);
  // A request that matches nothing leaves no current menu, so callers must expect null here even
  // after initialisation.
  EXPECT_EQ(manager.CurrentMenu(), nullptr);
}

}  // namespace
