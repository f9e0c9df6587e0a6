/*
 * Tests the life of a single menu, from limbo through initialising to hidden, and then round
 * through unveiling, showing and hiding. Go, Show and Hide are put as events into the menu's state
 * machine, which exists from the menu's first frame and advances as the world steps. The tests
 * therefore count frames between a request and its effect, and use the menu's own counters to tell
 * that a phase ran once. TestMenu's frame settings lengthen a phase so that requests can arrive in
 * the middle of it.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/UI/Menu/MenuBase.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "tests/Quendrix/Scripts/UI/Menu/TestMenu.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using menu_test::TestMenu;
using platform::scene::SceneObject;

struct MenuBaseTest : ::testing::Test {
  MenuBaseTest() {
    SceneObject& host = world.Create("Menu");
    root = &world.Create("Root", &host.GetTransform());
    button = &world.Create("Play", &root->GetTransform());
    back = &world.Create("Back", &root->GetTransform());
    menu = &host.AddComponent<TestMenu>();
    menu->_root = root;
    menu->AddButton(button);
    menu->_backButton = back;
    menu->OnReady.AddOwned([this] { ++ready; });
    menu->OnAppeared.AddOwned([this] { ++appeared; });
    menu->OnHidden.AddOwned([this] { ++hidden; });
    world.Step();  // first frame: the state machine exists, in limbo
  }
  // States are told apart by address, so the result is compared with the menu's own state members.
  const void* Current() const { return menu->Machine()->CurrentState(); }

  testing_support::HeadlessWorld world;
  SceneObject *root, *button, *back;
  TestMenu* menu;
  int ready = 0, appeared = 0, hidden = 0;
};

TEST_F(MenuBaseTest, GoesThroughItsLifecycleOnePhasePerFrame) {
  EXPECT_EQ(Current(), &menu->StateLimbo);
  menu->Go();
  world.Step();
  EXPECT_EQ(Current(), &menu->StateInitializing);
  EXPECT_FALSE(menu->IsReady());
  world.Step();
  EXPECT_EQ(Current(), &menu->StateHidden);
  EXPECT_TRUE(menu->IsReady());
  EXPECT_EQ(ready, 1);
  EXPECT_FALSE(root->ActiveSelf());

  menu->Show(true);
  world.Step();
  // Taking the request only enters the slide-in. The menu counts as visible from the next frame,
  // when the slide-in has finished.
  EXPECT_EQ(Current(), &menu->StateUnveiling);
  EXPECT_EQ(menu->shows, 1);
  EXPECT_FALSE(menu->IsVisible());
  world.Step();
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(button->ActiveSelf());
  EXPECT_TRUE(back->ActiveSelf());
  EXPECT_EQ(appeared, 1);
  world.Step();
  // The count is one after this extra frame, so the frame that made the menu visible did not also
  // run a showing update.
  EXPECT_EQ(menu->showingUpdates, 1);

  menu->Hide();
  world.Step();
  EXPECT_EQ(Current(), &menu->StateHiding);
  EXPECT_EQ(menu->hides, 1);
  world.Step();
  EXPECT_EQ(Current(), &menu->StateHidden);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_TRUE(button->ActiveSelf()) << "buttons go with the root, they are not touched";
  EXPECT_EQ(hidden, 1);
}

TEST_F(MenuBaseTest, RequestsBeforeTheFirstFrameAreNotQueuedButTheBackFlagIs) {
  SceneObject& late = world.Create("Late");
  auto& fresh = late.AddComponent<TestMenu>();
  fresh.Go();
  fresh.Show(true);
  fresh.Hide();
  // Without a state machine the menu reports itself ready although it was never initialised, so
  // before the first frame IsReady does not prove that the menu can be shown.
  EXPECT_TRUE(fresh.IsReady());
  EXPECT_FALSE(fresh.IsVisible());
  EXPECT_TRUE(fresh.ShowBackButton());
  world.Step();
  EXPECT_TRUE(fresh.Machine()->Events().empty());
  world.Step();
  // The Go was lost as well, so it has to be called again once the first frame has passed.
  EXPECT_EQ(fresh.Machine()->CurrentState(), &fresh.StateLimbo);
}

TEST_F(MenuBaseTest, ShowInLimboIsDroppedAndHiddenMenuDropsHide) {
  menu->Show(false);
  world.Step();
  EXPECT_EQ(Current(), &menu->StateLimbo);
  // Limbo consumes the event instead of keeping it, so the Go below is not followed by a late
  // show.
  EXPECT_TRUE(menu->Machine()->Events().empty());
  menu->Go();
  // One frame enters initialising and the second ends in hidden, the state in which Show is
  // accepted.
  world.Step(2);
  menu->Hide();
  world.Step();
  EXPECT_EQ(Current(), &menu->StateHidden);
  EXPECT_EQ(menu->hides, 0);
}

TEST_F(MenuBaseTest, BackButtonFollowsTheShowFlag) {
  menu->Go();
  world.Step(2);
  menu->Show(false);
  world.Step(2);
  EXPECT_TRUE(button->ActiveSelf());
  EXPECT_FALSE(back->ActiveSelf());
  // A repeated show keeps the menu showing; the new flag shows at the next ShowButtons.
  menu->Show(true);
  world.Step();
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_EQ(menu->shows, 1);
  EXPECT_FALSE(back->ActiveSelf());
  menu->ShowButtons(true);
  EXPECT_TRUE(back->ActiveSelf());
  // Passing false hides the back button too, even though the stored flag is true by now.
  menu->ShowButtons(false);
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_FALSE(back->ActiveSelf());
}

TEST_F(MenuBaseTest, HideArrivingWhileSlidingInHidesOnceIn) {
  menu->unveilFrames = 3;
  menu->Go();
  world.Step(2);
  menu->Show(true);
  world.Step(2);
  // The slide-in is still running, so the requests below have to wait for its end.
  ASSERT_EQ(Current(), &menu->StateUnveiling);
  menu->Hide();
  menu->Show(true);
  menu->Hide();  // the latest request wins
  world.Step(3);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_EQ(appeared, 1);
  // The waiting hide takes two frames: one enters hiding, the next ends in hidden.
  world.Step(2);
  EXPECT_EQ(Current(), &menu->StateHidden);
  EXPECT_EQ(hidden, 1);
}

TEST_F(MenuBaseTest, ShowArrivingWhileSlidingOutShowsAgain) {
  menu->hideFrames = 3;
  menu->Go();
  world.Step(2);
  menu->Show(true);
  world.Step(2);
  menu->Hide();
  world.Step(2);
  ASSERT_EQ(Current(), &menu->StateHiding);
  menu->Show(false);
  // The slide-out is not cut short: the menu reaches hidden and raises its event first, and only
  // then is the waiting show served.
  world.Step(3);
  EXPECT_EQ(hidden, 1);
  world.Step(2);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_EQ(menu->shows, 2);
  // The second show carried false, and that flag decides the back button when the menu slides in
  // again.
  EXPECT_FALSE(back->ActiveSelf());
}

TEST_F(MenuBaseTest, ARepeatedShowWhileSlidingInIsDropped) {
  menu->unveilFrames = 2;
  menu->Go();
  world.Step(2);
  menu->Show(true);
  world.Step(2);
  menu->Show(true);
  world.Step(2);
  EXPECT_TRUE(menu->IsVisible());
  // An event left in the queue could act in a later state, so the repeated show must be gone and
  // not just unanswered.
  EXPECT_TRUE(menu->Machine()->Events().empty());
  world.Step(3);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_EQ(menu->shows, 1);
}

TEST_F(MenuBaseTest, ResetEventsEmptiesTheQueueAndCallsBack) {
  menu->Show(true);
  menu->Hide();
  // No Step lies between the requests and this call, so both are still queued when it empties the
  // queue.
  menu->ResetEvents();
  EXPECT_TRUE(menu->Machine()->Events().empty());
  EXPECT_EQ(menu->resets, 1);
}

// Counts its first frames, to show what starts under a menu's root.
struct Starter : platform::scene::SceneComponent {
  void OnFirstFrame() override { ++started; }
  int started = 0;
};

// With DisableRootOnInit set, the root must not be drawn from the moment it is built, or it would
// be seen until initialisation disables it. It cannot simply be inactive during that time, because
// the components under it still have to get their first frame.
TEST(MenuBaseDrawingTest, ARootIsNotShownBeforeInitialisationHidesItYetEverythingUnderItStarts) {
  for (const bool disableRootOnInit : {true, false}) {
    SCOPED_TRACE(disableRootOnInit ? "root disabled on init" : "root kept on init");
    testing_support::HeadlessWorld world;
    // Built in one go, as a scene builder does: the references are wired before anything is created.
    world.Scene().BeginBuild();
    SceneObject& canvas = world.Create("Canvas");
    canvas.AddComponent<platform::ui::UIRect>();
    canvas.AddComponent<platform::ui::Canvas>();
    SceneObject& host = world.Create("Menu", &canvas.GetTransform());
    host.AddComponent<platform::ui::UIRect>().StretchToParent();
    auto& menu = host.AddComponent<TestMenu>();
    // A longer initialisation widens the span in which the root could wrongly be seen.
    menu.initFrames = 2;
    menu.DisableRootOnInit = disableRootOnInit;
    SceneObject& root = world.Create("Root", &host.GetTransform());
    auto& rootRect = root.AddComponent<platform::ui::UIRect>();
    SceneObject& label = world.Create("Label", &root.GetTransform());
    label.AddComponent<platform::ui::UIRect>();
    auto& starter = label.AddComponent<Starter>();
    // Set before EndBuild, so that the root is already undrawn when the build ends and the check
    // after it runs.
    menu._root = &root;
    world.Scene().EndBuild();
    EXPECT_EQ(rootRect.IsShown(), !disableRootOnInit);

    world.Step();  // the first frame: the menu's state machine exists from here on
    menu.Go();
    EXPECT_EQ(starter.started, 1);
    for (int frame = 0; frame < 4; ++frame) {  // one to take the go, three to initialise
      // Checked before each Step, so frame 0 covers the time before the Go is even taken.
      EXPECT_EQ(rootRect.IsShown(), !disableRootOnInit) << "frame " << frame;
      world.Step();
    }
    ASSERT_TRUE(menu.IsReady());
    EXPECT_EQ(root.ActiveSelf(), !disableRootOnInit);
    menu.Show(false);
    world.Step(2);
    ASSERT_TRUE(menu.IsVisible());
    EXPECT_TRUE(rootRect.IsShown());
    // Activating the root again must not give the components under it a second first frame.
    EXPECT_EQ(starter.started, 1);
  }
}

}  // namespace
